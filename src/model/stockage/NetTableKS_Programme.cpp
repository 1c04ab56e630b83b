#include "model/stockage/NetTableKS_Programme.h"

#include "model/base/BaseXiKS.h"
#include "model/stockage/ColonnesSQLStockees.h"
#include "model/stockage/InstanciateurTableKS.h"
#include "model/stockage/ReferencesStockees.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_Ressource.h"

namespace ks {

namespace net_table_programme {

constexpr auto cObligatoireNTPR = TypeRegleReference::RR_Obligatoire;

template <class X>
TXiClientServeur_* TableNTPR(const TNetXiKS& ADescripteur, X* (TBaseXiKS::*AAcces)() const) {
  return ADescripteur.BaseXiKS() ? (ADescripteur.BaseXiKS()->*AAcces)() : nullptr;
}

// A content read from the fields both layouts share; ADelai: the stored delay.
template <class N>
void LireContenuNTPR(const TNetXiKS& ADescripteur, const N& AEnr, int32_t ADelai, TypeProgrammeContenu& ARecord,
                     Ptr<IResultat>& AErreur) {
  ARecord.Ident = AEnr.Ident;
  ARecord.NoProgramme = IdentEnNumero(TableNTPR(ADescripteur, &TBaseXiKS::XiProgramme), AEnr.IdentProgramme,
                                      cObligatoireNTPR, AErreur, ADescripteur.TableConvertie());
  ARecord.Nom = AEnr.Nom;
  ARecord.Description = AEnr.Description;
  ARecord.NbSeance = AEnr.NbSeance;
  ARecord.NoOrdre = AEnr.NoOrdre;
  ARecord.Delai = ADelai;
}

}  // namespace net_table_programme

using namespace net_table_programme;

// --- programmes --------------------------------------------------------------------------------

bool TNetProgramme::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_PROGRAMME"));
  ColonneIdentSQLStockee(AStructure, "PK_KAL_PROGRAMME");
  TStructureChamp* nom = ColonneSQLStockee<TStructureChampChaine>(AStructure, "NOM", true, 40);
  TStructureChamp* ressource = ColonneSQLStockee<TStructureChampReference>(AStructure, "IDENTRESSOURCE", true);
  ColonneSQLStockee<TStructureChampBoolean>(AStructure, "ESTDEPLOYE", false);
  IndexSQLStockee(AStructure, "IX_KAL_PROGRAMME", {nom, ressource}, true);
  return true;
}

void TNetProgramme::DeclarerClesEtrangeres(TStructureTable& AStructure,
                                           const QHash<QString, TStructureTable*>& AStructures) {
  CleEtrangereSQLStockee(AStructure, AStructures, "FK_PROGRAMMERESSOURCE", "IDENTRESSOURCE", "TXiRessource");
}

void TNetProgramme::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetProgramme*>(AEnregistrement);
  AChamps.GetItem(QStringLiteral("IDENT"))->SetValeur(e.Ident);
  AChamps.GetItem(QStringLiteral("NOM"))->SetValeur(e.Nom);
  AChamps.GetItem(QStringLiteral("IDENTRESSOURCE"))->SetValeur(e.IdentRessource);
  AChamps.GetItem(QStringLiteral("ESTDEPLOYE"))->SetValeur(bool(e.EstDeploye));
}

void TNetProgramme::ConvertirLecture(const TypeNetProgramme& AEnr, TypeProgramme& ARecord, Ptr<IResultat>& AErreur) {
  ARecord.Ident = AEnr.Ident;
  ARecord.Nom = AEnr.Nom;
  ARecord.NoRessource = IdentEnNumero(TableNTPR(*this, &TBaseXiKS::XiRessource), AEnr.IdentRessource, cObligatoireNTPR,
                                      AErreur, TableConvertie());
}

void TNetProgramme::ConvertirEcriture(const TypeProgramme& ARecord, uint32_t, bool, TypeNetProgramme& AEnr,
                                      Ptr<IResultat>& AErreur) {
  AEnr.Ident = ARecord.Ident;
  AEnr.Nom = ARecord.Nom;
  AEnr.IdentRessource = NumeroEnIdent(TableNTPR(*this, &TBaseXiKS::XiRessource), ARecord.NoRessource, cObligatoireNTPR,
                                      AErreur, TableConvertie());
  AEnr.EstDeploye = false;
}

// --- contents ----------------------------------------------------------------------------------

bool TNetProgrammeContenu::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_PROGRAMMECONTENU"));
  ColonneIdentSQLStockee(AStructure, "PK_KAL_PROGRAMMECONTENU");
  TStructureChamp* programme = ColonneSQLStockee<TStructureChampReference>(AStructure, "IDENTPROGRAMME", true);
  TStructureChamp* nom = ColonneSQLStockee<TStructureChampChaine>(AStructure, "NOM", true, 40);
  ColonneSQLStockee<TStructureChampChaine>(AStructure, "DESCRIPTION", false, 80);
  ColonneSQLStockee<TStructureChampInteger>(AStructure, "NBSEANCE", false);
  ColonneSQLStockee<TStructureChampInteger>(AStructure, "NOORDRE", false);
  ColonneSQLStockee<TStructureChampInteger>(AStructure, "DELAI", false);
  IndexSQLStockee(AStructure, "IX_KAL_PROGRAMMECONTENU", {nom, programme}, false);
  return true;
}

void TNetProgrammeContenu::DeclarerClesEtrangeres(TStructureTable& AStructure,
                                                  const QHash<QString, TStructureTable*>& AStructures) {
  CleEtrangereSQLStockee(AStructure, AStructures, "FK_PROGRAMMECONTENUPROGRAMME", "IDENTPROGRAMME", "TXiProgramme");
}

void TNetProgrammeContenu::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetProgrammeContenu*>(AEnregistrement);
  AChamps.GetItem(QStringLiteral("IDENT"))->SetValeur(e.Ident);
  AChamps.GetItem(QStringLiteral("IDENTPROGRAMME"))->SetValeur(e.IdentProgramme);
  AChamps.GetItem(QStringLiteral("NOM"))->SetValeur(e.Nom);
  AChamps.GetItem(QStringLiteral("DESCRIPTION"))->SetValeur(e.Description);
  AChamps.GetItem(QStringLiteral("NBSEANCE"))->SetValeur(e.NbSeance);
  AChamps.GetItem(QStringLiteral("NOORDRE"))->SetValeur(e.NoOrdre);
  AChamps.GetItem(QStringLiteral("DELAI"))->SetValeur(e.Delai);
}

void TNetProgrammeContenu::ConvertirLecture(const TypeNetProgrammeContenu& AEnr, TypeProgrammeContenu& ARecord,
                                            Ptr<IResultat>& AErreur) {
  LireContenuNTPR(*this, AEnr, AEnr.Delai, ARecord, AErreur);
}

void TNetProgrammeContenu::ConvertirEcriture(const TypeProgrammeContenu& ARecord, uint32_t, bool,
                                             TypeNetProgrammeContenu& AEnr, Ptr<IResultat>& AErreur) {
  AEnr.Ident = ARecord.Ident;
  AEnr.IdentProgramme = NumeroEnIdent(TableNTPR(*this, &TBaseXiKS::XiProgramme), ARecord.NoProgramme, cObligatoireNTPR,
                                      AErreur, TableConvertie());
  AEnr.Nom = ARecord.Nom;
  AEnr.Description = ARecord.Description;
  AEnr.NbSeance = ARecord.NbSeance;
  AEnr.NoOrdre = ARecord.NoOrdre;
  AEnr.Delai = ARecord.Delai;
}

void TNetProgrammeContenuAvant12_0_0::ConvertirLecture(const TypeNetProgrammeContenuAvant12_0_0& AEnr,
                                                       TypeProgrammeContenu& ARecord, Ptr<IResultat>& AErreur) {
  // Files of that age had no delay: -1, none.
  LireContenuNTPR(*this, AEnr, -1, ARecord, AErreur);
}

// --- resources of a programme ------------------------------------------------------------------

bool TNetRelationProgrammeRessource::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_REL_PROGRAMMERESSOURCE"));
  ColonneIdentSQLStockee(AStructure, "PK_KAL_RELPROGRAMMERESSOURCE");
  TStructureChamp* programme = ColonneSQLStockee<TStructureChampReference>(AStructure, "IDENTPROGRAMME", true);
  TStructureChamp* matiere = ColonneSQLStockee<TStructureChampReference>(AStructure, "IDENTMATIERE", false);
  TStructureChamp* ressource = ColonneSQLStockee<TStructureChampReference>(AStructure, "IDENTRESSOURCE", true);
  TStructureChamp* rpr = ColonneSQLStockee<TStructureChampCardinal>(AStructure, "IDENTRPR", false);
  IndexSQLStockee(AStructure, "IX_KAL_RELPRGRRESSETMATIERE", {programme, matiere, rpr, ressource}, true);
  return true;
}

void TNetRelationProgrammeRessource::DeclarerClesEtrangeres(TStructureTable& AStructure,
                                                            const QHash<QString, TStructureTable*>& AStructures) {
  CleEtrangereSQLStockee(AStructure, AStructures, "FK_RELPROGRAMMERESSPROGRAMME", "IDENTPROGRAMME", "TXiProgramme");
  CleEtrangereSQLStockee(AStructure, AStructures, "FK_RELPROGRAMMERESSMATIERE", "IDENTMATIERE", "TXiMatiere");
  CleEtrangereSQLStockee(AStructure, AStructures, "FK_RELPROGRAMMERESSRESSOURCE", "IDENTRESSOURCE", "TXiRessource");
}

void TNetRelationProgrammeRessource::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps,
                                                       const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetRelationProgrammeRessource*>(AEnregistrement);
  AChamps.GetItem(QStringLiteral("IDENT"))->SetValeur(e.Ident);
  AChamps.GetItem(QStringLiteral("IDENTPROGRAMME"))->SetValeur(e.IdentProgramme);
  AChamps.GetItem(QStringLiteral("IDENTMATIERE"))->SetValeur(e.IdentMatiere);
  AChamps.GetItem(QStringLiteral("IDENTRESSOURCE"))->SetValeur(e.IdentRessource);
  AChamps.GetItem(QStringLiteral("IDENTRPR"))->SetValeur(e.IdentRPR);
}

void TNetRelationProgrammeRessource::ConvertirLecture(const TypeNetRelationProgrammeRessource& AEnr,
                                                      TypeRelationProgrammeRessource& ARecord,
                                                      Ptr<IResultat>& AErreur) {
  const TObject* convertie = TableConvertie();
  ARecord.Ident = AEnr.Ident;
  ARecord.NumeroProgramme = IdentEnNumero(TableNTPR(*this, &TBaseXiKS::XiProgramme), AEnr.IdentProgramme,
                                          cObligatoireNTPR, AErreur, convertie);
  ARecord.NumeroMatiere = IdentEnNumero(TableNTPR(*this, &TBaseXiKS::XiMatiere), AEnr.IdentMatiere,
                                        TypeRegleReference::RR_Optionnelle, AErreur, convertie);
  ARecord.NumeroRessource = IdentEnNumero(TableNTPR(*this, &TBaseXiKS::XiRessource), AEnr.IdentRessource,
                                          cObligatoireNTPR, AErreur, convertie);
  ARecord.IdentRPR = AEnr.IdentRPR;
}

void TNetRelationProgrammeRessource::ConvertirEcriture(const TypeRelationProgrammeRessource& ARecord, uint32_t, bool,
                                                       TypeNetRelationProgrammeRessource& AEnr,
                                                       Ptr<IResultat>& AErreur) {
  const TObject* convertie = TableConvertie();
  AEnr.Ident = ARecord.Ident;
  AEnr.IdentProgramme = NumeroEnIdent(TableNTPR(*this, &TBaseXiKS::XiProgramme), ARecord.NumeroProgramme,
                                      cObligatoireNTPR, AErreur, convertie);
  AEnr.IdentMatiere = NumeroEnIdent(TableNTPR(*this, &TBaseXiKS::XiMatiere), ARecord.NumeroMatiere,
                                    TypeRegleReference::RR_Optionnelle, AErreur, convertie);
  AEnr.IdentRessource = NumeroEnIdent(TableNTPR(*this, &TBaseXiKS::XiRessource), ARecord.NumeroRessource,
                                      cObligatoireNTPR, AErreur, convertie);
  AEnr.IdentRPR = ARecord.IdentRPR;
}

// --- links of a content ------------------------------------------------------------------------

void TNetRelationURLProgrammeContenu::ConvertirLecture(const TypeNetRelationURLProgrammeContenu& AEnr,
                                                       TypeRelationURLProgrammeContenu& ARecord,
                                                       Ptr<IResultat>& AErreur) {
  ARecord.Ident = AEnr.Ident;
  ARecord.NumeroProgrammeContenu =
      IdentEnNumero(TableNTPR(*this, &TBaseXiKS::XiProgrammeContenu), AEnr.IdentProgrammeContenu, cObligatoireNTPR,
                    AErreur, TableConvertie());
  ARecord.NumeroURL =
      IdentEnNumero(TableNTPR(*this, &TBaseXiKS::XiURL), AEnr.IdentURL, cObligatoireNTPR, AErreur, TableConvertie());
}

void TNetRelationURLProgrammeContenu::ConvertirEcriture(const TypeRelationURLProgrammeContenu& ARecord, uint32_t, bool,
                                                        TypeNetRelationURLProgrammeContenu& AEnr,
                                                        Ptr<IResultat>& AErreur) {
  AEnr.Ident = ARecord.Ident;
  AEnr.IdentProgrammeContenu =
      NumeroEnIdent(TableNTPR(*this, &TBaseXiKS::XiProgrammeContenu), ARecord.NumeroProgrammeContenu, cObligatoireNTPR,
                    AErreur, TableConvertie());
  AEnr.IdentURL = NumeroEnIdent(TableNTPR(*this, &TBaseXiKS::XiURL), ARecord.NumeroURL, cObligatoireNTPR, AErreur,
                                TableConvertie());
}

// --- coordinators of a promotion -----------------------------------------------------------------

void TNetRelationCoordinateurPromotion::ConvertirLecture(const TypeNetRelationCoordinateurPromotion& AEnr,
                                                         TypeRelationCoordinateurPromotion& ARecord,
                                                         Ptr<IResultat>& AErreur) {
  TXiClientServeur_* ressources = TableNTPR(*this, &TBaseXiKS::XiRessource);
  ARecord.Ident = AEnr.Ident;
  ARecord.NumeroCoordinateur =
      IdentEnNumero(ressources, AEnr.IdentCoordinateur, cObligatoireNTPR, AErreur, TableConvertie());
  ARecord.NumeroPromotion = IdentEnNumero(ressources, AEnr.IdentPromotion, cObligatoireNTPR, AErreur, TableConvertie());
}

void TNetRelationCoordinateurPromotion::ConvertirEcriture(const TypeRelationCoordinateurPromotion& ARecord, uint32_t,
                                                          bool, TypeNetRelationCoordinateurPromotion& AEnr,
                                                          Ptr<IResultat>& AErreur) {
  TXiClientServeur_* ressources = TableNTPR(*this, &TBaseXiKS::XiRessource);
  AEnr.Ident = ARecord.Ident;
  AEnr.IdentCoordinateur =
      NumeroEnIdent(ressources, ARecord.NumeroCoordinateur, cObligatoireNTPR, AErreur, TableConvertie());
  AEnr.IdentPromotion = NumeroEnIdent(ressources, ARecord.NumeroPromotion, cObligatoireNTPR, AErreur, TableConvertie());
}

// --- instanciators ------------------------------------------------------------------------

TNetXi* TInstanciateursProgramme::Programme(TNetBase* ANetBase) {
  return InstancierTableKS(ANetBase, LigneTableKS(86), {}, &FabriqueNetXiKS<TNetProgramme>, &TXiProgramme::Class());
}

TNetXi* TInstanciateursProgramme::ProgrammeContenu(TNetBase* ANetBase) {
  return InstancierTableKS(ANetBase, LigneTableKS(87), {&FabriqueNetXiKS<TNetProgrammeContenuAvant12_0_0>},
                           &FabriqueNetXiKS<TNetProgrammeContenu>, &TXiProgrammeContenu::Class());
}

TNetXi* TInstanciateursProgramme::RelationProgrammeRessource(TNetBase* ANetBase) {
  return InstancierTableKS(ANetBase, LigneTableKS(104), {}, &FabriqueNetXiKS<TNetRelationProgrammeRessource>,
                           &TXiRelationProgrammeRessource::Class());
}

TNetXi* TInstanciateursProgramme::RelationURLProgrammeContenu(TNetBase* ANetBase) {
  return InstancierTableKS(ANetBase, LigneTableKS(148), {}, &FabriqueNetXiKS<TNetRelationURLProgrammeContenu>,
                           &TXiRelationURLProgrammeContenu::Class());
}

TNetXi* TInstanciateursProgramme::RelationCoordinateurPromotion(TNetBase* ANetBase) {
  return InstancierTableKS(ANetBase, LigneTableKS(90), {}, &FabriqueNetXiKS<TNetRelationCoordinateurPromotion>,
                           &TXiRelationCoordinateurPromotion::Class());
}

}  // namespace ks
