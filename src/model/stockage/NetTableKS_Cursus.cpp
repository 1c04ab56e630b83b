#include "model/stockage/NetTableKS_Cursus.h"

#include "model/base/BaseXiKS.h"
#include "model/calendrier/Calendrier.h"
#include "model/stockage/ColonnesSQLStockees.h"
#include "model/stockage/InstanciateurTableKS.h"
#include "model/stockage/ReferencesStockees.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_TypologieCours.h"

namespace ks {

namespace net_table_cursus {

constexpr auto cObligatoireNTC = TypeRegleReference::RR_Obligatoire;

TBaseXiKS* BaseNTC(const TNetXiKS& ADescripteur) { return ADescripteur.BaseXiKS(); }

template <class X>
TXiClientServeur_* TableNTC(const TNetXiKS& ADescripteur, X* (TBaseXiKS::*AAcces)() const) {
  return BaseNTC(ADescripteur) ? (BaseNTC(ADescripteur)->*AAcces)() : nullptr;
}

// The table of a brought subject's element by its stored genre; nil for a
// genre outside the two (the element is then 0, without error).
TXiClientServeur_* ElementsNTC(const TNetXiKS& ADescripteur, uint8_t AGenre) {
  switch (AGenre) {
    case uint8_t(TypeGenreApport::ApportCursus):
      return TableNTC(ADescripteur, &TBaseXiKS::XiCursus);
    case uint8_t(TypeGenreApport::ApportModule):
      return TableNTC(ADescripteur, &TBaseXiKS::XiModule);
    default:
      return nullptr;
  }
}

bool GenreApportConnuNTC(uint8_t AGenre) { return AGenre <= uint8_t(TypeGenreApport::ApportModule); }

// The columns shared by curricula and modules: IDENT, LIBELLE (ATailleLibelle,
// not null), CODE (20), IDENTPROPRIETAIRE; the unique index on LIBELLE, CODE.
void DeclarerCursusOuModuleNTC(TStructureTable& AStructure, const char* ATable, const char* APK, const char* AIndex,
                               int32_t ATailleLibelle) {
  AStructure.SetNomTable(QString::fromLatin1(ATable));
  ColonneIdentSQLStockee(AStructure, APK);
  TStructureChamp* libelle = ColonneSQLStockee<TStructureChampChaine>(AStructure, "LIBELLE", true, ATailleLibelle);
  TStructureChamp* code = ColonneSQLStockee<TStructureChampChaine>(AStructure, "CODE", false, 20);
  ColonneSQLStockee<TStructureChampReference>(AStructure, "IDENTPROPRIETAIRE", false);
  IndexSQLStockee(AStructure, AIndex, {libelle, code}, true);
}

template <class N>
void RemplirCursusOuModuleNTC(TDictionnaireStructureChamp& AChamps, const N& AEnr) {
  AChamps.GetItem(QStringLiteral("IDENT"))->SetValeur(AEnr.Ident);
  AChamps.GetItem(QStringLiteral("LIBELLE"))->SetValeur(AEnr.Libelle);
  AChamps.GetItem(QStringLiteral("CODE"))->SetValeur(AEnr.Code);
  AChamps.GetItem(QStringLiteral("IDENTPROPRIETAIRE"))->SetValeur(AEnr.IdentProprietaire);
}

// Curriculum or module: texts copied, the owner lenient on reading.
template <class N, class R>
void LireCursusOuModuleNTC(const TNetXiKS& ADescripteur, const N& AEnr, R& ARecord, Ptr<IResultat>& AErreur) {
  ARecord.Ident = AEnr.Ident;
  ARecord.Libelle = AEnr.Libelle;
  ARecord.Code = AEnr.Code;
  ARecord.Proprietaire = IdentEnNumero(TableNTC(ADescripteur, &TBaseXiKS::XiCopieUtilisateur), AEnr.IdentProprietaire,
                                       TypeRegleReference::RR_Tolerante, AErreur, ADescripteur.TableConvertie());
}

// ... and optional on writing.
template <class R, class N>
void EcrireCursusOuModuleNTC(const TNetXiKS& ADescripteur, const R& ARecord, N& AEnr, Ptr<IResultat>& AErreur) {
  AEnr.Ident = ARecord.Ident;
  AEnr.Libelle = ARecord.Libelle;
  AEnr.Code = ARecord.Code;
  AEnr.IdentProprietaire = NumeroEnIdent(TableNTC(ADescripteur, &TBaseXiKS::XiCopieUtilisateur), ARecord.Proprietaire,
                                         TypeRegleReference::RR_Optionnelle, AErreur, ADescripteur.TableConvertie());
}

// A brought subject read from the fields both layouts share.
template <class N>
void LireMatiereCursusNTC(const TNetXiKS& ADescripteur, const N& AEnr, TypeMatiereCursus& ARecord,
                          Ptr<IResultat>& AErreur) {
  const TObject* convertie = ADescripteur.TableConvertie();
  ARecord.Ident = AEnr.Ident;
  ARecord.NumeroMatiere = IdentEnNumero(TableNTC(ADescripteur, &TBaseXiKS::XiMatiere), AEnr.IdentMatiere,
                                        cObligatoireNTC, AErreur, convertie);
  ARecord.GenreApport = static_cast<TypeGenreApport>(AEnr.GenreApport);
  ARecord.NumeroElement = GenreApportConnuNTC(AEnr.GenreApport)
                              ? IdentEnNumero(ElementsNTC(ADescripteur, AEnr.GenreApport), AEnr.IdentElement,
                                              cObligatoireNTC, AErreur, convertie)
                              : 0;
  ARecord.Nature = static_cast<TypeNatureApport>(AEnr.Nature);
  ARecord.NumeroLibelle =
      IdentEnNumero(TableNTC(ADescripteur, &TBaseXiKS::XiLibelleMatiereCursus), AEnr.IdentLibelleMatiereCursus,
                    TypeRegleReference::RR_Optionnelle, AErreur, convertie);
}

// A contribution; AMinutes: the stored quota is in minutes (else hundredths of an hour).
void LireApportCursusNTC(const TNetXiKS& ADescripteur, const TypeNetApportCursus& AEnr, bool AMinutes,
                         TypeApportCursus& ARecord, Ptr<IResultat>& AErreur) {
  const TObject* convertie = ADescripteur.TableConvertie();
  ARecord.Ident = AEnr.Ident;
  ARecord.NumeroMatiereCursus = IdentEnNumero(TableNTC(ADescripteur, &TBaseXiKS::XiMatiereCursus),
                                              AEnr.IdentMatiereCursus, cObligatoireNTC, AErreur, convertie);
  ARecord.NumeroType = IdentEnNumero(TableNTC(ADescripteur, &TBaseXiKS::XiTypologieCours), AEnr.IdentType,
                                     TypeRegleReference::RR_Tolerante, AErreur, convertie);
  ARecord.QuotiteMatiere = AMinutes ? AEnr.QuotiteMatiere : TCustomTime::CentihourToMinute(AEnr.QuotiteMatiere);
}

}  // namespace net_table_cursus

using namespace net_table_cursus;

// --- curricula -------------------------------------------------------------------------------

bool TNetCursus::DeclarerStructureSQL(TStructureTable& AStructure) {
  DeclarerCursusOuModuleNTC(AStructure, "KAL_CURSUS", "PK_KAL_CURSUS", "IX_KAL_CURSUS", 50);
  return true;
}

void TNetCursus::DeclarerClesEtrangeres(TStructureTable& AStructure,
                                        const QHash<QString, TStructureTable*>& AStructures) {
  CleEtrangereSQLStockee(AStructure, AStructures, "FK_CURSUSPROPRIO", "IDENTPROPRIETAIRE", "TXiCopieUtilisateur");
}

void TNetCursus::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) {
  RemplirCursusOuModuleNTC(AChamps, *static_cast<const TypeNetCursus*>(AEnregistrement));
}

void TNetCursus::ConvertirLecture(const TypeNetCursus& AEnr, TypeCursus& ARecord, Ptr<IResultat>& AErreur) {
  LireCursusOuModuleNTC(*this, AEnr, ARecord, AErreur);
}

void TNetCursus::ConvertirEcriture(const TypeCursus& ARecord, uint32_t, bool, TypeNetCursus& AEnr,
                                   Ptr<IResultat>& AErreur) {
  EcrireCursusOuModuleNTC(*this, ARecord, AEnr, AErreur);
}

// --- modules ---------------------------------------------------------------------------------

bool TNetModule::DeclarerStructureSQL(TStructureTable& AStructure) {
  DeclarerCursusOuModuleNTC(AStructure, "KAL_MODULE", "PK_KAL_MODULE", "IX_KAL_MODULE", 255);
  return true;
}

void TNetModule::DeclarerClesEtrangeres(TStructureTable& AStructure,
                                        const QHash<QString, TStructureTable*>& AStructures) {
  CleEtrangereSQLStockee(AStructure, AStructures, "FK_MODULEPROPRIO", "IDENTPROPRIETAIRE", "TXiCopieUtilisateur");
}

void TNetModule::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) {
  RemplirCursusOuModuleNTC(AChamps, *static_cast<const TypeNetModule*>(AEnregistrement));
}

void TNetModule::ConvertirLecture(const TypeNetModule& AEnr, TypeModule& ARecord, Ptr<IResultat>& AErreur) {
  LireCursusOuModuleNTC(*this, AEnr, ARecord, AErreur);
}

void TNetModule::ConvertirEcriture(const TypeModule& ARecord, uint32_t, bool, TypeNetModule& AEnr,
                                   Ptr<IResultat>& AErreur) {
  EcrireCursusOuModuleNTC(*this, ARecord, AEnr, AErreur);
}

// --- modules of a curriculum -----------------------------------------------------------------

bool TNetRelationCursusModule::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_REL_CURSUSMODULE"));
  ColonneIdentSQLStockee(AStructure, "PK_KAL_REL_CURSUSMODULE");
  TStructureChamp* cursus = ColonneSQLStockee<TStructureChampReference>(AStructure, "IDENTCURSUS", true);
  TStructureChamp* module = ColonneSQLStockee<TStructureChampReference>(AStructure, "IDENTMODULE", true);
  IndexSQLStockee(AStructure, "IX_KAL_REL_CURSUSMODULE", {cursus, module}, true);
  return true;
}

void TNetRelationCursusModule::DeclarerClesEtrangeres(TStructureTable& AStructure,
                                                      const QHash<QString, TStructureTable*>& AStructures) {
  CleEtrangereSQLStockee(AStructure, AStructures, "FK_REL_CURSUSMODULECURSUS", "IDENTCURSUS", "TXiCursus");
  CleEtrangereSQLStockee(AStructure, AStructures, "FK_REL_CURSUSMODULEMODULE", "IDENTMODULE", "TXiModule");
}

void TNetRelationCursusModule::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetRelationCursusModule*>(AEnregistrement);
  AChamps.GetItem(QStringLiteral("IDENT"))->SetValeur(e.Ident);
  AChamps.GetItem(QStringLiteral("IDENTCURSUS"))->SetValeur(e.IdentCursus);
  AChamps.GetItem(QStringLiteral("IDENTMODULE"))->SetValeur(e.IdentModule);
}

void TNetRelationCursusModule::ConvertirLecture(const TypeNetRelationCursusModule& AEnr,
                                                TypeRelationCursusModule& ARecord, Ptr<IResultat>& AErreur) {
  ARecord.Ident = AEnr.Ident;
  ARecord.NumeroCursus = IdentEnNumero(TableNTC(*this, &TBaseXiKS::XiCursus), AEnr.IdentCursus, cObligatoireNTC,
                                       AErreur, TableConvertie());
  ARecord.NumeroModule = IdentEnNumero(TableNTC(*this, &TBaseXiKS::XiModule), AEnr.IdentModule, cObligatoireNTC,
                                       AErreur, TableConvertie());
}

void TNetRelationCursusModule::ConvertirEcriture(const TypeRelationCursusModule& ARecord, uint32_t, bool,
                                                 TypeNetRelationCursusModule& AEnr, Ptr<IResultat>& AErreur) {
  AEnr.Ident = ARecord.Ident;
  AEnr.IdentCursus = NumeroEnIdent(TableNTC(*this, &TBaseXiKS::XiCursus), ARecord.NumeroCursus, cObligatoireNTC,
                                   AErreur, TableConvertie());
  AEnr.IdentModule = NumeroEnIdent(TableNTC(*this, &TBaseXiKS::XiModule), ARecord.NumeroModule, cObligatoireNTC,
                                   AErreur, TableConvertie());
}

// --- brought subjects ------------------------------------------------------------------------

bool TNetMatiereCursus::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_MatiereCursus"));
  ColonneIdentSQLStockee(AStructure, "PK_KAL_MatiereCursus");
  TStructureChamp* matiere = ColonneSQLStockee<TStructureChampReference>(AStructure, "IDENTMATIERE", true);
  TStructureChamp* genre = ColonneSQLStockee<TStructureChampChaine>(AStructure, "GENREAPPORT", false, 50);
  TStructureChamp* element = ColonneSQLStockee<TStructureChampReference>(AStructure, "IDENTELEMENT", true);
  ColonneSQLStockee<TStructureChampReference>(AStructure, "IDENTLIBELLEMATIERECURSUS", false);
  ColonneSQLStockee<TStructureChampChaine>(AStructure, "NATUREAPPORT", false, 50);
  IndexSQLStockee(AStructure, "IX_KAL_MatiereCursus", {genre, element, matiere}, true);
  return true;
}

void TNetMatiereCursus::DeclarerClesEtrangeres(TStructureTable& AStructure,
                                               const QHash<QString, TStructureTable*>& AStructures) {
  // IDENTELEMENT points to curricula or to modules: no foreign key.
  CleEtrangereSQLStockee(AStructure, AStructures, "FK_MatiereCursusMATIERE", "IDENTMATIERE", "TXiMatiere");
  CleEtrangereSQLStockee(AStructure, AStructures, "FK_MatiereCursusLIBELLE", "IDENTLIBELLEMATIERECURSUS",
                         "TXiLibelleMatiereCursus");
}

void TNetMatiereCursus::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetMatiereCursus*>(AEnregistrement);
  AChamps.GetItem(QStringLiteral("IDENT"))->SetValeur(e.Ident);
  AChamps.GetItem(QStringLiteral("IDENTMATIERE"))->SetValeur(e.IdentMatiere);
  AChamps.GetItem(QStringLiteral("GENREAPPORT"))
      ->SetValeur(GenreApportConnuNTC(e.GenreApport) ? GenreApportEnChaine(static_cast<TypeGenreApport>(e.GenreApport))
                                                     : QString());
  AChamps.GetItem(QStringLiteral("IDENTELEMENT"))->SetValeur(e.IdentElement);
  AChamps.GetItem(QStringLiteral("IDENTLIBELLEMATIERECURSUS"))->SetValeur(e.IdentLibelleMatiereCursus);
  AChamps.GetItem(QStringLiteral("NATUREAPPORT"))
      ->SetValeur(NatureApportEnChaine(static_cast<TypeNatureApport>(e.Nature)));
}

void TNetMatiereCursus::ConvertirLecture(const TypeNetMatiereCursus& AEnr, TypeMatiereCursus& ARecord,
                                         Ptr<IResultat>& AErreur) {
  LireMatiereCursusNTC(*this, AEnr, ARecord, AErreur);
}

void TNetMatiereCursus::ConvertirEcriture(const TypeMatiereCursus& ARecord, uint32_t, bool, TypeNetMatiereCursus& AEnr,
                                          Ptr<IResultat>& AErreur) {
  const TObject* convertie = TableConvertie();
  const uint8_t genre = uint8_t(ARecord.GenreApport);
  AEnr.Ident = ARecord.Ident;
  AEnr.IdentMatiere =
      NumeroEnIdent(TableNTC(*this, &TBaseXiKS::XiMatiere), ARecord.NumeroMatiere, cObligatoireNTC, AErreur, convertie);
  AEnr.GenreApport = genre;
  AEnr.IdentElement = GenreApportConnuNTC(genre) ? NumeroEnIdent(ElementsNTC(*this, genre), ARecord.NumeroElement,
                                                                 cObligatoireNTC, AErreur, convertie)
                                                 : 0;
  AEnr.IdentLibelleMatiereCursus =
      NumeroEnIdent(TableNTC(*this, &TBaseXiKS::XiLibelleMatiereCursus), ARecord.NumeroLibelle,
                    TypeRegleReference::RR_Optionnelle, AErreur, convertie);
  AEnr.Nature = uint8_t(ARecord.Nature);
}

void TNetMatiereCursusAvant12_0_0::ConvertirLecture(const TypeNetMatiereCursusAvant12_0_0& AEnr,
                                                    TypeMatiereCursus& ARecord, Ptr<IResultat>& AErreur) {
  LireMatiereCursusNTC(*this, AEnr, ARecord, AErreur);
}

// --- labels of brought subjects --------------------------------------------------------------

bool TNetLibelleMatiereCursus::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_LIBELLEMATIERECURSUS"));
  ColonneIdentSQLStockee(AStructure, "PK_KAL_LIBELLEMATIERECURSUS");
  ColonneSQLStockee<TStructureChampChaine>(AStructure, "LIBELLE", false, 50);
  return true;
}

void TNetLibelleMatiereCursus::DeclarerClesEtrangeres(TStructureTable&, const QHash<QString, TStructureTable*>&) {}

void TNetLibelleMatiereCursus::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetLibelleMatiereCursus*>(AEnregistrement);
  AChamps.GetItem(QStringLiteral("IDENT"))->SetValeur(e.Ident);
  AChamps.GetItem(QStringLiteral("LIBELLE"))->SetValeur(e.Libelle);
}

void TNetLibelleMatiereCursus::ConvertirLecture(const TypeNetLibelleMatiereCursus& AEnr,
                                                TypeLibelleMatiereCursus& ARecord, Ptr<IResultat>&) {
  ARecord.Ident = AEnr.Ident;
  ARecord.Libelle = AEnr.Libelle;
}

void TNetLibelleMatiereCursus::ConvertirEcriture(const TypeLibelleMatiereCursus& ARecord, uint32_t, bool,
                                                 TypeNetLibelleMatiereCursus& AEnr, Ptr<IResultat>&) {
  AEnr.Ident = ARecord.Ident;
  AEnr.Libelle = ARecord.Libelle;
}

void TNetLibelleMatiereCursusAvant12_0_0::ConvertirLecture(const TypeNetLibelleMatiereCursusAvant12_0_0& AEnr,
                                                           TypeLibelleMatiereCursus& ARecord, Ptr<IResultat>&) {
  ARecord.Ident = AEnr.Ident;
  ARecord.Libelle = AEnr.Libelle;
}

// --- contributions ---------------------------------------------------------------------------

bool TNetApportCursus::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_APPORTCURSUS"));
  ColonneIdentSQLStockee(AStructure, "PK_KAL_APPORTCURSUS");
  ColonneSQLStockee<TStructureChampInteger>(AStructure, "APPORT", false);
  TStructureChamp* matiere = ColonneSQLStockee<TStructureChampReference>(AStructure, "IDENTMATIERECURSUS", true);
  TStructureChamp* type = ColonneSQLStockee<TStructureChampReference>(AStructure, "IDENTTYPE", true);
  IndexSQLStockee(AStructure, "IX_KAL_APPORTCURSUS", {matiere, type}, true);
  return true;
}

void TNetApportCursus::DeclarerClesEtrangeres(TStructureTable& AStructure,
                                              const QHash<QString, TStructureTable*>& AStructures) {
  CleEtrangereSQLStockee(AStructure, AStructures, "FK_APPORTCURSUSMATIERECURSUS", "IDENTMATIERECURSUS",
                         "TXiMatiereCursus");
  CleEtrangereSQLStockee(AStructure, AStructures, "FK_APPORTCURSUSTYPE", "IDENTTYPE", "TXiTypologieCours");
}

void TNetApportCursus::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetApportCursus*>(AEnregistrement);
  AChamps.GetItem(QStringLiteral("IDENT"))->SetValeur(e.Ident);
  AChamps.GetItem(QStringLiteral("APPORT"))->SetValeur(e.QuotiteMatiere);
  AChamps.GetItem(QStringLiteral("IDENTMATIERECURSUS"))->SetValeur(e.IdentMatiereCursus);
  AChamps.GetItem(QStringLiteral("IDENTTYPE"))->SetValeur(e.IdentType);
}

void TNetApportCursus::ConvertirLecture(const TypeNetApportCursus& AEnr, TypeApportCursus& ARecord,
                                        Ptr<IResultat>& AErreur) {
  LireApportCursusNTC(*this, AEnr, true, ARecord, AErreur);
}

void TNetApportCursus::ConvertirEcriture(const TypeApportCursus& ARecord, uint32_t, bool, TypeNetApportCursus& AEnr,
                                         Ptr<IResultat>& AErreur) {
  AEnr.Ident = ARecord.Ident;
  AEnr.IdentMatiereCursus = NumeroEnIdent(TableNTC(*this, &TBaseXiKS::XiMatiereCursus), ARecord.NumeroMatiereCursus,
                                          cObligatoireNTC, AErreur, TableConvertie());
  AEnr.IdentType = NumeroEnIdent(TableNTC(*this, &TBaseXiKS::XiTypologieCours), ARecord.NumeroType,
                                 TypeRegleReference::RR_Tolerante, AErreur, TableConvertie());
  AEnr.QuotiteMatiere = ARecord.QuotiteMatiere;
}

void TNetApportCursusAvant11_0_0::ConvertirLecture(const TypeNetApportCursus& AEnr, TypeApportCursus& ARecord,
                                                   Ptr<IResultat>& AErreur) {
  LireApportCursusNTC(*this, AEnr, false, ARecord, AErreur);
}

// --- personal choices ------------------------------------------------------------------------

bool TNetPersonnalisationCursus::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_PersonnalisationCursus"));
  ColonneIdentSQLStockee(AStructure, "PK_KAL_PERSONNALISATIONCURSUS");
  TStructureChamp* ressource = ColonneSQLStockee<TStructureChampReference>(AStructure, "IDENTRESSOURCECURSUS", true);
  TStructureChamp* apport = ColonneSQLStockee<TStructureChampReference>(AStructure, "IDENTAPPORTCURSUS", true);
  IndexSQLStockee(AStructure, "IX_KAL_PERSONNALISATIONCURSUS", {ressource, apport}, true);
  return true;
}

void TNetPersonnalisationCursus::DeclarerClesEtrangeres(TStructureTable& AStructure,
                                                        const QHash<QString, TStructureTable*>& AStructures) {
  CleEtrangereSQLStockee(AStructure, AStructures, "FK_PERSONNALISATIONCURSUSRESS", "IDENTRESSOURCECURSUS",
                         "TXiRessourceCursus");
  CleEtrangereSQLStockee(AStructure, AStructures, "FK_PERSONNALISATIONCURSUSAPP", "IDENTAPPORTCURSUS",
                         "TXiApportCursus");
}

void TNetPersonnalisationCursus::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetPersonnalisationCursus*>(AEnregistrement);
  AChamps.GetItem(QStringLiteral("IDENT"))->SetValeur(e.Ident);
  AChamps.GetItem(QStringLiteral("IDENTRESSOURCECURSUS"))->SetValeur(e.IdentRessourceCursus);
  AChamps.GetItem(QStringLiteral("IDENTAPPORTCURSUS"))->SetValeur(e.IdentApportCursus);
}

void TNetPersonnalisationCursus::ConvertirLecture(const TypeNetPersonnalisationCursus& AEnr,
                                                  TypePersonnalisationCursus& ARecord, Ptr<IResultat>& AErreur) {
  ARecord.Ident = AEnr.Ident;
  ARecord.NoRessourceCursus = IdentEnNumero(TableNTC(*this, &TBaseXiKS::XiRessourceCursus), AEnr.IdentRessourceCursus,
                                            cObligatoireNTC, AErreur, TableConvertie());
  ARecord.NoApportCursus = IdentEnNumero(TableNTC(*this, &TBaseXiKS::XiApportCursus), AEnr.IdentApportCursus,
                                         cObligatoireNTC, AErreur, TableConvertie());
}

void TNetPersonnalisationCursus::ConvertirEcriture(const TypePersonnalisationCursus& ARecord, uint32_t, bool,
                                                   TypeNetPersonnalisationCursus& AEnr, Ptr<IResultat>& AErreur) {
  AEnr.Ident = ARecord.Ident;
  AEnr.IdentRessourceCursus = NumeroEnIdent(TableNTC(*this, &TBaseXiKS::XiRessourceCursus), ARecord.NoRessourceCursus,
                                            cObligatoireNTC, AErreur, TableConvertie());
  AEnr.IdentApportCursus = NumeroEnIdent(TableNTC(*this, &TBaseXiKS::XiApportCursus), ARecord.NoApportCursus,
                                         cObligatoireNTC, AErreur, TableConvertie());
}

// --- instanciators ------------------------------------------------------------------------

TNetXi* TInstanciateursCursus::Cursus(TNetBase* ANetBase) {
  return InstancierTableKS(ANetBase, LigneTableKS(12), {}, &FabriqueNetXiKS<TNetCursus>, &TXiCursus::Class());
}

TNetXi* TInstanciateursCursus::Module(TNetBase* ANetBase) {
  return InstancierTableKS(ANetBase, LigneTableKS(31), {}, &FabriqueNetXiKS<TNetModule>, &TXiModule::Class());
}

TNetXi* TInstanciateursCursus::RelationCursusModule(TNetBase* ANetBase) {
  return InstancierTableKS(ANetBase, LigneTableKS(53), {}, &FabriqueNetXiKS<TNetRelationCursusModule>,
                           &TXiRelationCursusModule::Class());
}

TNetXi* TInstanciateursCursus::MatiereCursus(TNetBase* ANetBase) {
  return InstancierTableKS(ANetBase, LigneTableKS(32), {&FabriqueNetXiKS<TNetMatiereCursusAvant12_0_0>},
                           &FabriqueNetXiKS<TNetMatiereCursus>, &TXiMatiereCursus::Class());
}

TNetXi* TInstanciateursCursus::LibelleMatiereCursus(TNetBase* ANetBase) {
  return InstancierTableKS(ANetBase, LigneTableKS(24), {&FabriqueNetXiKS<TNetLibelleMatiereCursusAvant12_0_0>},
                           &FabriqueNetXiKS<TNetLibelleMatiereCursus>, &TXiLibelleMatiereCursus::Class());
}

TNetXi* TInstanciateursCursus::ApportCursus(TNetBase* ANetBase) {
  return InstancierTableKS(ANetBase, LigneTableKS(123), {&FabriqueNetXiKS<TNetApportCursusAvant11_0_0>},
                           &FabriqueNetXiKS<TNetApportCursus>, &TXiApportCursus::Class());
}

TNetXi* TInstanciateursCursus::PersonnalisationCursus(TNetBase* ANetBase) {
  return InstancierTableKS(ANetBase, LigneTableKS(133), {}, &FabriqueNetXiKS<TNetPersonnalisationCursus>,
                           &TXiPersonnalisationCursus::Class());
}

}  // namespace ks
