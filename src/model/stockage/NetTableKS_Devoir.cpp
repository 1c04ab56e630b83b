#include "model/stockage/NetTableKS_Devoir.h"

#include "model/base/BaseXiKS.h"
#include "model/stockage/ColonnesSQLStockees.h"
#include "model/stockage/InstanciateurTableKS.h"
#include "model/stockage/ReferencesStockees.h"
#include "model/stockage/ServicesStockage.h"
#include "model/tables/TableKS_CalendrierNotation.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_ModuleNotation.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/tables/TableKS_ServiceNotation.h"
#include "model/valeurs/ValeursNote.h"

namespace ks {

namespace net_table_devoir {

constexpr auto cObligatoireNTD = TypeRegleReference::RR_Obligatoire;

TXiClientServeur_* ServicesNTD(const TNetXiKS& AD) { return AD.BaseXiKS() ? AD.BaseXiKS()->XiServiceNotation() : nullptr; }
TXiClientServeur_* GenresNTD(const TNetXiKS& AD) { return AD.BaseXiKS() ? AD.BaseXiKS()->XiGenreNotation() : nullptr; }
TXiClientServeur_* ElevesNTD(const TNetXiKS& AD) { return AD.BaseXiKS() ? AD.BaseXiKS()->XiEleve() : nullptr; }
TXiClientServeur_* DevoirsNTD(const TNetXiKS& AD) { return AD.BaseXiKS() ? AD.BaseXiKS()->XiDevoir() : nullptr; }
TXiClientServeur_* RessourcesNTD(const TNetXiKS& AD) { return AD.BaseXiKS() ? AD.BaseXiKS()->XiRessource() : nullptr; }
TXiClientServeur_* DecisionsNTD(const TNetXiKS& AD) { return AD.BaseXiKS() ? AD.BaseXiKS()->XiDecision() : nullptr; }
TXiPeriodeNotation* PeriodesNTD(const TNetXiKS& AD) {
  return AD.BaseXiKS() ? AD.BaseXiKS()->XiPeriodeNotation() : nullptr;
}
TXiClientServeur_* PeriodesServicesNTD(const TNetXiKS& AD) {
  return AD.BaseXiKS() ? AD.BaseXiKS()->XiRelationPeriodeNotationServiceNotation() : nullptr;
}

// The fields both assessment layouts hold (the older one's are the first eleven).
template <class E>
void LireDevoirNTD(const TNetXiKS& AD, const E& AEnr, TypeDevoir& ARecord, Ptr<IResultat>& AErreur) {
  ARecord.Ident = AEnr.Ident;
  ARecord.NumeroServiceNotation =
      IdentEnNumero(ServicesNTD(AD), AEnr.IdentServiceNotation, cObligatoireNTD, AErreur, AD.TableConvertie());
  ARecord.DateDevoir = AEnr.DateDevoir;
  ARecord.Coefficient = AEnr.Coefficient;
  ARecord.Verrouille = AEnr.Verrouille;
  ARecord.Facultatif = AEnr.Facultatif;
  ARecord.Bonus = AEnr.Bonus;
  ARecord.Commentaire = AEnr.Commentaire;
  ARecord.Bareme = AEnr.Bareme;
  ARecord.RamenerSur20 = AEnr.RamenerSur20;
  ARecord.DatePublication = AEnr.DatePublication;
}

// An appraisal of either layout.
template <class E>
void LireAppreciationNTD(const TNetXiKS& AD, const E& AEnr, TypeAppreciation& ARecord, Ptr<IResultat>& AErreur) {
  ARecord.Ident = AEnr.Ident;
  ARecord.NumeroEleve = IdentEnNumero(ElevesNTD(AD), AEnr.IdentEleve, cObligatoireNTD, AErreur, AD.TableConvertie());
  ARecord.Intitule = AEnr.Intitule;
  ARecord.NumeroRelationPeriodeNotationServiceNotation =
      IdentEnNumero(PeriodesServicesNTD(AD), AEnr.IdentRelationPeriodeNotationServiceNotation, cObligatoireNTD, AErreur,
                    AD.TableConvertie());
}

}  // namespace net_table_devoir

using namespace net_table_devoir;

// --- assessments -------------------------------------------------------------------------

bool TNetDevoir::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_DEVOIR"));
  ColonneIdentSQLStockee(AStructure, "PK_KAL_DEVOIR");
  ColonneReferenceSQL(AStructure, "IDENTSERVICENOTATION", true);
  ColonneReferenceSQL(AStructure, "IDENTGENRENOTATION", true);
  ColonneSQLStockee<TStructureChampDate>(AStructure, "DATEDEVOIR", false);
  ColonneSQLStockee<TStructureChampDouble>(AStructure, "COEFFICIENT", false);
  ColonneSQLStockee<TStructureChampBoolean>(AStructure, "VERROUILLE", false);
  ColonneSQLStockee<TStructureChampBoolean>(AStructure, "FACULTATIF", false);
  ColonneSQLStockee<TStructureChampBoolean>(AStructure, "BONUS", false);
  ColonneTexteSQL(AStructure, "COMMENTAIRE", 255);
  ColonneSQLStockee<TStructureChampDouble>(AStructure, "BAREME", false);
  ColonneSQLStockee<TStructureChampBoolean>(AStructure, "RAMENERSUR20", false);
  ColonneSQLStockee<TStructureChampDate>(AStructure, "DATEPUBLICATION", false);
  return true;
}

void TNetDevoir::DeclarerClesEtrangeres(TStructureTable& AStructure,
                                        const QHash<QString, TStructureTable*>& AStructures) {
  CleEtrangereSQL(AStructure, AStructures, "FK_DEVOIRSERVICENOTATION", "IDENTSERVICENOTATION", "TXiServiceNotation");
  CleEtrangereSQL(AStructure, AStructures, "FK_DEVOIRGENRENOTATION", "IDENTGENRENOTATION", "TXiGenreNotation");
}

void TNetDevoir::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetDevoir*>(AEnregistrement);
  const auto champ = [&AChamps](const char* ANom) { return AChamps.GetItem(QString::fromLatin1(ANom)); };
  champ("IDENT")->SetValeur(e.Ident);
  champ("IDENTSERVICENOTATION")->SetValeur(e.IdentServiceNotation);
  champ("IDENTGENRENOTATION")->SetValeur(e.IdentGenreNotation);
  champ("DATEDEVOIR")->SetValeur(double(e.DateDevoir));
  champ("COEFFICIENT")->SetValeur(ValeurNoteNonSigneeEnReel(e.Coefficient));
  champ("VERROUILLE")->SetValeur(bool(e.Verrouille));
  champ("FACULTATIF")->SetValeur(bool(e.Facultatif));
  champ("BONUS")->SetValeur(bool(e.Bonus));
  champ("COMMENTAIRE")->SetValeur(e.Commentaire);
  champ("BAREME")->SetValeur(ValeurNoteNonSigneeEnReel(e.Bareme));
  champ("RAMENERSUR20")->SetValeur(bool(e.RamenerSur20));
  champ("DATEPUBLICATION")->SetValeur(double(e.DatePublication));
}

void TNetDevoir::ConvertirLecture(const TypeNetDevoir& AEnr, TypeDevoir& ARecord, Ptr<IResultat>& AErreur) {
  LireDevoirNTD(*this, AEnr, ARecord, AErreur);
  ARecord.NumeroGenreNotation =
      IdentEnNumero(GenresNTD(*this), AEnr.IdentGenreNotation, cObligatoireNTD, AErreur, TableConvertie());
}

void TNetDevoir::ConvertirEcriture(const TypeDevoir& ARecord, uint32_t, bool, TypeNetDevoir& AEnr,
                                   Ptr<IResultat>& AErreur) {
  AEnr.Ident = ARecord.Ident;
  AEnr.IdentServiceNotation =
      NumeroEnIdent(ServicesNTD(*this), ARecord.NumeroServiceNotation, cObligatoireNTD, AErreur, TableConvertie());
  AEnr.DateDevoir = ARecord.DateDevoir;
  AEnr.Coefficient = ARecord.Coefficient;
  AEnr.Verrouille = ARecord.Verrouille;
  AEnr.Facultatif = ARecord.Facultatif;
  AEnr.Bonus = ARecord.Bonus;
  AEnr.Commentaire = ARecord.Commentaire;
  AEnr.Bareme = ARecord.Bareme;
  AEnr.RamenerSur20 = ARecord.RamenerSur20;
  AEnr.DatePublication = ARecord.DatePublication;
  AEnr.IdentGenreNotation =
      NumeroEnIdent(GenresNTD(*this), ARecord.NumeroGenreNotation, cObligatoireNTD, AErreur, TableConvertie());
}

void TNetDevoirAvant12_0_0::ConvertirLecture(const TypeNetDevoirAvant12_0_0& AEnr, TypeDevoir& ARecord,
                                             Ptr<IResultat>& AErreur) {
  LireDevoirNTD(*this, AEnr, ARecord, AErreur);
  ARecord.NumeroGenreNotation = 0;  // given by TRenseignerGenreNotationDevoir once the table is read
}

void TRenseignerGenreNotationDevoir::TraiterPostTable(const TClass*, Ptr<IResultat>&) {
  if (!FBase) return;
  FBase->CreerArticlesInitiaux(&TXiGenreNotation::Class(), false);
  FBase->CreerArticlesInitiaux(&TXiRelationServiceNotationGenreNotation::Class(), false);
  TXiDevoir* devoirs = FBase->XiDevoir();
  TXiRelationServiceNotationGenreNotation* liens = FBase->XiRelationServiceNotationGenreNotation();
  if (!devoirs || !liens || !FBase->XiServiceNotation()) return;
  for (uint32_t service : FBase->XiServiceNotation()->Numeros()) {
    const uint32_t genre = liens->NumeroGenreParDefaut(service);
    for (uint32_t devoir : devoirs->IdentsParServiceNotation(service)) {
      TypeDevoir r;
      if (!devoirs->TryLireArticle(devoir, &r)) continue;
      r.NumeroGenreNotation = genre;
      devoirs->ModifierArticle(devoir, r);
    }
  }
}

// --- marks -------------------------------------------------------------------------------

bool TNetNoteDEleve::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_NOTEDELEVE"));
  ColonneIdentSQLStockee(AStructure, "PK_KAL_NOTEDELEVE");
  ColonneSQLStockee<TStructureChampDouble>(AStructure, "NOTE", false);
  ColonneReferenceSQL(AStructure, "IDENTELEVE", true);
  ColonneReferenceSQL(AStructure, "IDENTDEVOIR", true);
  return true;
}

void TNetNoteDEleve::DeclarerClesEtrangeres(TStructureTable& AStructure,
                                            const QHash<QString, TStructureTable*>& AStructures) {
  CleEtrangereSQL(AStructure, AStructures, "FK_NOTEDELEVEELEVE", "IDENTELEVE", "TXiEleve");
  CleEtrangereSQL(AStructure, AStructures, "FK_NOTEDELEVEDEVOIR", "IDENTDEVOIR", "TXiDevoir");
}

void TNetNoteDEleve::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetNoteDEleve*>(AEnregistrement);
  AChamps.GetItem(QStringLiteral("IDENT"))->SetValeur(e.Ident);
  AChamps.GetItem(QStringLiteral("NOTE"))->SetValeur(ValeurNoteEnReel(int16_t(e.Note)));
  AChamps.GetItem(QStringLiteral("IDENTELEVE"))->SetValeur(e.IdentEleve);
  AChamps.GetItem(QStringLiteral("IDENTDEVOIR"))->SetValeur(e.IdentDevoir);
}

void TNetNoteDEleve::ConvertirLecture(const TypeNetNoteDEleve& AEnr, TypeNoteDEleve& ARecord, Ptr<IResultat>& AErreur) {
  ARecord.Ident = AEnr.Ident;
  ARecord.Note = AEnr.Note;
  ARecord.NumeroEleve = IdentEnNumero(ElevesNTD(*this), AEnr.IdentEleve, cObligatoireNTD, AErreur, TableConvertie());
  ARecord.NumeroDevoir = IdentEnNumero(DevoirsNTD(*this), AEnr.IdentDevoir, cObligatoireNTD, AErreur, TableConvertie());
}

void TNetNoteDEleve::ConvertirEcriture(const TypeNoteDEleve& ARecord, uint32_t, bool, TypeNetNoteDEleve& AEnr,
                                       Ptr<IResultat>& AErreur) {
  AEnr.Ident = ARecord.Ident;
  AEnr.Note = ARecord.Note;
  AEnr.IdentEleve = NumeroEnIdent(ElevesNTD(*this), ARecord.NumeroEleve, cObligatoireNTD, AErreur, TableConvertie());
  AEnr.IdentDevoir = NumeroEnIdent(DevoirsNTD(*this), ARecord.NumeroDevoir, cObligatoireNTD, AErreur, TableConvertie());
}

// --- appraisals --------------------------------------------------------------------------

bool TNetAppreciation::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_APPRECIATION"));
  ColonneIdentSQLStockee(AStructure, "PK_KAL_APPRECIATION");
  ColonneReferenceSQL(AStructure, "IDENTELEVE", true);
  ColonneTexteSQL(AStructure, "INTITULE", 255);
  ColonneReferenceSQL(AStructure, "IDENTRELPERIODESERVICE", true);
  return true;
}

void TNetAppreciation::DeclarerClesEtrangeres(TStructureTable& AStructure,
                                              const QHash<QString, TStructureTable*>& AStructures) {
  CleEtrangereSQL(AStructure, AStructures, "FK_APPRECIATIONELEVE", "IDENTELEVE", "TXiEleve");
  CleEtrangereSQL(AStructure, AStructures, "FK_APPRECIATIONPERIODESERVICE", "IDENTRELPERIODESERVICE",
                  "TXiRelationPeriodeNotationServiceNotation");
}

void TNetAppreciation::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetAppreciation*>(AEnregistrement);
  AChamps.GetItem(QStringLiteral("IDENT"))->SetValeur(e.Ident);
  AChamps.GetItem(QStringLiteral("IDENTELEVE"))->SetValeur(e.IdentEleve);
  AChamps.GetItem(QStringLiteral("INTITULE"))->SetValeur(e.Intitule);
  AChamps.GetItem(QStringLiteral("IDENTRELPERIODESERVICE"))->SetValeur(e.IdentRelationPeriodeNotationServiceNotation);
}

void TNetAppreciation::ConvertirLecture(const TypeNetAppreciation& AEnr, TypeAppreciation& ARecord,
                                        Ptr<IResultat>& AErreur) {
  LireAppreciationNTD(*this, AEnr, ARecord, AErreur);
}

void TNetAppreciation::ConvertirEcriture(const TypeAppreciation& ARecord, uint32_t, bool, TypeNetAppreciation& AEnr,
                                         Ptr<IResultat>& AErreur) {
  AEnr.Ident = ARecord.Ident;
  AEnr.IdentEleve = NumeroEnIdent(ElevesNTD(*this), ARecord.NumeroEleve, cObligatoireNTD, AErreur, TableConvertie());
  AEnr.Intitule = ARecord.Intitule;
  AEnr.IdentRelationPeriodeNotationServiceNotation =
      NumeroEnIdent(PeriodesServicesNTD(*this), ARecord.NumeroRelationPeriodeNotationServiceNotation, cObligatoireNTD,
                    AErreur, TableConvertie());
}

void TNetAppreciationAvant12_0_0::ConvertirLecture(const TypeNetAppreciationAvant12_0_0& AEnr,
                                                   TypeAppreciation& ARecord, Ptr<IResultat>& AErreur) {
  LireAppreciationNTD(*this, AEnr, ARecord, AErreur);  // GenreAppreciation dropped
}

// --- decisions ---------------------------------------------------------------------------

bool TNetDecision::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_DECISION"));
  ColonneIdentSQLStockee(AStructure, "PK_KAL_DECISION");
  ColonneTexteSQL(AStructure, "LIBELLE", 80, true);
  return true;
}

void TNetDecision::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetDecision*>(AEnregistrement);
  AChamps.GetItem(QStringLiteral("IDENT"))->SetValeur(e.Ident);
  AChamps.GetItem(QStringLiteral("LIBELLE"))->SetValeur(e.Libelle);
}

void TNetDecision::ConvertirLecture(const TypeNetDecision& AEnr, TypeDecision& ARecord, Ptr<IResultat>&) {
  ARecord.Ident = AEnr.Ident;
  ARecord.Libelle = AEnr.Libelle;
}

void TNetDecision::ConvertirEcriture(const TypeDecision& ARecord, uint32_t, bool, TypeNetDecision& AEnr,
                                     Ptr<IResultat>&) {
  AEnr.Ident = ARecord.Ident;
  AEnr.Libelle = ARecord.Libelle;
}

void TGestionnaireArticlesInitiauxDecision::CreerArticlesInitiaux(bool) {
  TXiDecision* table = BaseXiKS() ? BaseXiKS()->XiDecision() : nullptr;
  if (!table || table->NombreArticles() != 0) return;
  const Ptr<IServiceDecision> service = ServiceDecision(BaseXiKS());
  if (!service) return;
  for (const char* libelle : {"Année validée", "Semestre validé"}) {
    const QString texte = QString::fromUtf8(libelle);
    if (table->NumeroParLibelle(texte) != 0) continue;
    try {
      uint32_t cree = 0;
      service->Creer(texte, cree);
    } catch (const Exception&) {
      // A refused decision leaves the next one to be created.
    }
  }
}

// --- assessments of a resource in a period -----------------------------------------------

bool TNetRelationDevoirRessourcePeriodeNotation::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_REL_DEVOIRRESSOURCEPERIODENOTATION"));
  ColonneIdentSQLStockee(AStructure, "PK_KAL_REL_DEVOIRRESPERIODE");
  ColonneReferenceSQL(AStructure, "IDENTDEVOIR", true);
  ColonneReferenceSQL(AStructure, "IDENTRESSOURCE", true);
  ColonneReferenceSQL(AStructure, "IDENTPERIODENOTATION", true);
  return true;
}

void TNetRelationDevoirRessourcePeriodeNotation::DeclarerClesEtrangeres(
    TStructureTable& AStructure, const QHash<QString, TStructureTable*>& AStructures) {
  CleEtrangereSQL(AStructure, AStructures, "FK_REL_DEVOIRRESPERIODEDEVOIR", "IDENTDEVOIR", "TXiDevoir");
  CleEtrangereSQL(AStructure, AStructures, "FK_REL_DEVOIRRESPERIODERES", "IDENTRESSOURCE", "TXiRessource");
  CleEtrangereSQL(AStructure, AStructures, "FK_REL_DEVOIRRESPERIODEPERIODE", "IDENTPERIODENOTATION",
                  "TXiPeriodeNotation");
}

void TNetRelationDevoirRessourcePeriodeNotation::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps,
                                                                   const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetRelationDevoirRessourcePeriodeNotation*>(AEnregistrement);
  AChamps.GetItem(QStringLiteral("IDENT"))->SetValeur(e.Ident);
  AChamps.GetItem(QStringLiteral("IDENTDEVOIR"))->SetValeur(e.IdentDevoir);
  AChamps.GetItem(QStringLiteral("IDENTRESSOURCE"))->SetValeur(e.IdentRessource);
  AChamps.GetItem(QStringLiteral("IDENTPERIODENOTATION"))->SetValeur(e.IdentPeriodeNotation);
}

void TNetRelationDevoirRessourcePeriodeNotation::ConvertirLecture(
    const TypeNetRelationDevoirRessourcePeriodeNotation& AEnr, TypeRelationDevoirRessourcePeriodeNotation& ARecord,
    Ptr<IResultat>& AErreur) {
  ARecord.Ident = AEnr.Ident;
  ARecord.NumeroDevoir = IdentEnNumero(DevoirsNTD(*this), AEnr.IdentDevoir, cObligatoireNTD, AErreur, TableConvertie());
  ARecord.NumeroRessource =
      IdentEnNumero(RessourcesNTD(*this), AEnr.IdentRessource, cObligatoireNTD, AErreur, TableConvertie());
  ARecord.NumeroPeriodeNotation =
      IdentEnNumero(PeriodesNTD(*this), AEnr.IdentPeriodeNotation, cObligatoireNTD, AErreur, TableConvertie());
  ARecord.NumeroCalendrierNotation = ARecord.NumeroPeriodeNotation != 0 && PeriodesNTD(*this)
                                         ? PeriodesNTD(*this)->NumeroCalendrierNotation(ARecord.NumeroPeriodeNotation)
                                         : 0;
}

void TNetRelationDevoirRessourcePeriodeNotation::ConvertirEcriture(
    const TypeRelationDevoirRessourcePeriodeNotation& ARecord, uint32_t, bool,
    TypeNetRelationDevoirRessourcePeriodeNotation& AEnr, Ptr<IResultat>& AErreur) {
  AEnr.Ident = ARecord.Ident;
  AEnr.IdentDevoir = NumeroEnIdent(DevoirsNTD(*this), ARecord.NumeroDevoir, cObligatoireNTD, AErreur, TableConvertie());
  AEnr.IdentRessource =
      NumeroEnIdent(RessourcesNTD(*this), ARecord.NumeroRessource, cObligatoireNTD, AErreur, TableConvertie());
  AEnr.IdentPeriodeNotation =
      NumeroEnIdent(PeriodesNTD(*this), ARecord.NumeroPeriodeNotation, cObligatoireNTD, AErreur, TableConvertie());
}

// --- a student's bonus -------------------------------------------------------------------

bool TNetRelationEleveServiceNotation::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_REL_ELEVESERVICENOTATION"));
  ColonneIdentSQLStockee(AStructure, "PK_KAL_REL_ELEVESERVICENOTE");
  ColonneReferenceSQL(AStructure, "IDENTELEVE", true);
  ColonneReferenceSQL(AStructure, "IDENTPERIODESERVICENOTE", true);
  ColonneSQLStockee<TStructureChampDouble>(AStructure, "BONUS", false);
  return true;
}

void TNetRelationEleveServiceNotation::DeclarerClesEtrangeres(TStructureTable& AStructure,
                                                              const QHash<QString, TStructureTable*>& AStructures) {
  CleEtrangereSQL(AStructure, AStructures, "FK_REL_ELEVESERVICEELEVE", "IDENTELEVE", "TXiEleve");
  CleEtrangereSQL(AStructure, AStructures, "FK_REL_ELVSERVPERIODESERVNOT", "IDENTPERIODESERVICENOTE",
                  "TXiRelationPeriodeNotationServiceNotation");
}

void TNetRelationEleveServiceNotation::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps,
                                                         const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetRelationEleveServiceNotation*>(AEnregistrement);
  AChamps.GetItem(QStringLiteral("IDENT"))->SetValeur(e.Ident);
  AChamps.GetItem(QStringLiteral("IDENTELEVE"))->SetValeur(e.IdentEleve);
  AChamps.GetItem(QStringLiteral("IDENTPERIODESERVICENOTE"))->SetValeur(e.IdentRelationPeriodeNotationService);
  AChamps.GetItem(QStringLiteral("BONUS"))->SetValeur(ValeurNoteEnReel(int16_t(e.Bonus)));
}

void TNetRelationEleveServiceNotation::ConvertirLecture(const TypeNetRelationEleveServiceNotation& AEnr,
                                                        TypeRelationEleveServiceNotation& ARecord,
                                                        Ptr<IResultat>& AErreur) {
  ARecord.Ident = AEnr.Ident;
  ARecord.NumeroEleve = IdentEnNumero(ElevesNTD(*this), AEnr.IdentEleve, cObligatoireNTD, AErreur, TableConvertie());
  ARecord.NumeroRelationPeriodeNotationService = IdentEnNumero(
      PeriodesServicesNTD(*this), AEnr.IdentRelationPeriodeNotationService, cObligatoireNTD, AErreur, TableConvertie());
  ARecord.Bonus = AEnr.Bonus;
}

void TNetRelationEleveServiceNotation::ConvertirEcriture(const TypeRelationEleveServiceNotation& ARecord, uint32_t,
                                                         bool, TypeNetRelationEleveServiceNotation& AEnr,
                                                         Ptr<IResultat>& AErreur) {
  AEnr.Ident = ARecord.Ident;
  AEnr.IdentEleve = NumeroEnIdent(ElevesNTD(*this), ARecord.NumeroEleve, cObligatoireNTD, AErreur, TableConvertie());
  AEnr.IdentRelationPeriodeNotationService =
      NumeroEnIdent(PeriodesServicesNTD(*this), ARecord.NumeroRelationPeriodeNotationService, cObligatoireNTD, AErreur,
                    TableConvertie());
  AEnr.Bonus = ARecord.Bonus;
}

// --- a student's result in a period ------------------------------------------------------

void TNetRelationEleveRessourcePeriodeNotation::ConvertirLecture(
    const TypeNetRelationEleveRessourcePeriodeNotation& AEnr, TypeRelationEleveRessourcePeriodeNotation& ARecord,
    Ptr<IResultat>& AErreur) {
  ARecord.Ident = AEnr.Ident;
  ARecord.NumeroEleve = IdentEnNumero(ElevesNTD(*this), AEnr.IdentEleve, cObligatoireNTD, AErreur, TableConvertie());
  ARecord.NumeroRessource =
      IdentEnNumero(RessourcesNTD(*this), AEnr.IdentRessource, cObligatoireNTD, AErreur, TableConvertie());
  ARecord.NumeroPeriodeNotation =
      IdentEnNumero(PeriodesNTD(*this), AEnr.IdentPeriodeNotation, cObligatoireNTD, AErreur, TableConvertie());
  ARecord.NumeroDecision = IdentEnNumero(DecisionsNTD(*this), AEnr.IdentDecision, TypeRegleReference::RR_Optionnelle,
                                         AErreur, TableConvertie());
  ARecord.ObservationGenerale = AEnr.ObservationGenerale;
  ARecord.Correction = AEnr.Correction;
}

void TNetRelationEleveRessourcePeriodeNotation::ConvertirEcriture(
    const TypeRelationEleveRessourcePeriodeNotation& ARecord, uint32_t, bool,
    TypeNetRelationEleveRessourcePeriodeNotation& AEnr, Ptr<IResultat>& AErreur) {
  AEnr.Ident = ARecord.Ident;
  AEnr.IdentEleve = NumeroEnIdent(ElevesNTD(*this), ARecord.NumeroEleve, cObligatoireNTD, AErreur, TableConvertie());
  AEnr.IdentRessource =
      NumeroEnIdent(RessourcesNTD(*this), ARecord.NumeroRessource, cObligatoireNTD, AErreur, TableConvertie());
  AEnr.IdentPeriodeNotation =
      NumeroEnIdent(PeriodesNTD(*this), ARecord.NumeroPeriodeNotation, cObligatoireNTD, AErreur, TableConvertie());
  AEnr.IdentDecision = NumeroEnIdent(DecisionsNTD(*this), ARecord.NumeroDecision, TypeRegleReference::RR_Optionnelle,
                                     AErreur, TableConvertie());
  AEnr.ObservationGenerale = ARecord.ObservationGenerale;
  AEnr.Correction = ARecord.Correction;
}

// --- instanciators -----------------------------------------------------------------------

TNetXi* TInstanciateursDevoir::Devoir(TNetBase* ANetBase) {
  TNetXi* descripteur = InstancierTableKS(ANetBase, LigneTableKS(57), {&FabriqueNetXiKS<TNetDevoirAvant12_0_0>},
                                          &FabriqueNetXiKS<TNetDevoir>, &TXiDevoir::Class());
  // Every assessment read through the older layout (below 12.0.0.0, four
  // numbers) needs its kind: the converter runs for the same files, so that
  // a 12.0.0 file does not keep kind 0, which could not be written back.
  auto* base = dynamic_cast<TBaseXiKS*>(ANetBase->BaseXi());
  TDictionnaireConvertisseurs* convertisseurs = ANetBase->Convertisseurs();
  if (base && convertisseurs && ANetBase->GetVersionDonnees() < TypeVersion{12, 0, 0, 0})
    convertisseurs->AjouterConvertisseurPostTable(QStringLiteral("AssignerGenreNotationDevoirsAvant12_0_0"),
                                                  NouveauDetenu<TRenseignerGenreNotationDevoir>(base),
                                                  {&TXiDevoir::Class()});
  return descripteur;
}

TNetXi* TInstanciateursDevoir::NoteDEleve(TNetBase* ANetBase) {
  return InstancierTableKS(ANetBase, LigneTableKS(58), {}, &FabriqueNetXiKS<TNetNoteDEleve>, &TXiNoteDEleve::Class());
}

TNetXi* TInstanciateursDevoir::Appreciation(TNetBase* ANetBase) {
  return InstancierTableKS(ANetBase, LigneTableKS(60), {&FabriqueNetXiKS<TNetAppreciationAvant12_0_0>},
                           &FabriqueNetXiKS<TNetAppreciation>, &TXiAppreciation::Class());
}

TNetXi* TInstanciateursDevoir::Decision(TNetBase* ANetBase) {
  TNetXi* descripteur =
      InstancierTableKS(ANetBase, LigneTableKS(13), {}, &FabriqueNetXiKS<TNetDecision>, &TXiDecision::Class());
  if (auto* base = dynamic_cast<TBaseXiKS*>(ANetBase->BaseXi()))
    base->DeclarerGestionnaireArticlesInitiaux(TXiDecision::Class(),
                                               Nouveau<TGestionnaireArticlesInitiauxDecision>(base).get());
  return descripteur;
}

TNetXi* TInstanciateursDevoir::RelationDevoirRessourcePeriodeNotation(TNetBase* ANetBase) {
  return InstancierTableKS(ANetBase, LigneTableKS(92), {},
                           &FabriqueNetXiKS<TNetRelationDevoirRessourcePeriodeNotation>,
                           &TXiRelationDevoirRessourcePeriodeNotation::Class());
}

TNetXi* TInstanciateursDevoir::RelationEleveServiceNotation(TNetBase* ANetBase) {
  return InstancierTableKS(ANetBase, LigneTableKS(61), {}, &FabriqueNetXiKS<TNetRelationEleveServiceNotation>,
                           &TXiRelationEleveServiceNotation::Class());
}

TNetXi* TInstanciateursDevoir::RelationEleveRessourcePeriodeNotation(TNetBase* ANetBase) {
  return InstancierTableKS(ANetBase, LigneTableKS(94), {},
                           &FabriqueNetXiKS<TNetRelationEleveRessourcePeriodeNotation>,
                           &TXiRelationEleveRessourcePeriodeNotation::Class());
}

}  // namespace ks
