#include "model/stockage/NetTableKS_DemandeReservation.h"

#include "database/resultats/ResultatsNetBase.h"
#include "model/base/BaseXiKS.h"
#include "model/parametres/TempsGrille.h"
#include "model/requetes/RequetesAnnulationCalendrier.h"
#include "model/requetes/RequetesKS.h"
#include "model/stockage/ColonnesSQLStockees.h"
#include "model/stockage/ConversionGrilleHoraire.h"
#include "model/stockage/InstanciateurTableKS.h"
#include "model/stockage/ReferencesStockees.h"
#include "model/tables/TableKS_Calendrier.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_Periode.h"
#include "model/tables/TableKS_RelationCours.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/tables/TableKS_Site.h"
#include "model/tables/TableKS_SousFamille.h"
#include "model/tables/TableKS_TypologieCours.h"

namespace ks {

namespace net_table_demande_reservation {

// The table of a party of kind AGenre (a stored ordinal): the resources for
// a teacher, the user copies for a user; nil for a kind out of range.
TXiClientServeur_* TableDemandeurNDR(TBaseXiKS* ABase, uint32_t AGenre) {
  if (!ABase) return nullptr;
  switch (AGenre) {
    case uint32_t(TypeDemandeurDemandeReservation::ddrProfesseur): return ABase->XiRessource();
    case uint32_t(TypeDemandeurDemandeReservation::ddrUtilisateur): return ABase->XiCopieUtilisateur();
    default: return nullptr;
  }
}

// A party by its kind under ARegle: a kind out of range has no table, so
// the reference is 0 (with the rule's error for a missing table).
uint32_t PartieEnNumeroNDR(TBaseXiKS* ABase, uint32_t AGenre, uint32_t AIdent, TypeRegleReference ARegle,
                           Ptr<IResultat>& AErreur, const TObject* AConvertie) {
  return IdentEnNumero(TableDemandeurNDR(ABase, AGenre), AIdent, ARegle, AErreur, AConvertie);
}

uint32_t PartieEnIdentNDR(TBaseXiKS* ABase, uint32_t AGenre, uint32_t ANumero, TypeRegleReference ARegle,
                          Ptr<IResultat>& AErreur, const TObject* AConvertie) {
  return NumeroEnIdent(TableDemandeurNDR(ABase, AGenre), ANumero, ARegle, AErreur, AConvertie);
}

// The ordinal a 32-bit stored kind holds: its low byte.
uint8_t OrdinalNDR(uint32_t AValeur) { return uint8_t(AValeur & 0xFF); }

// An older request in the current layout (what it does not carry left 0).
template <class T>
TypeNetDemandeReservation EnDemandeCouranteNDR(const T& A) {
  TypeNetDemandeReservation e;
  e.Ident = A.Ident;
  e.GenreDemandeur = A.GenreDemandeur;
  e.IdentNumeroDemandeur = A.IdentNumeroDemandeur;
  e.DomaineDemande = A.DomaineDemande;
  e.Effectif = A.Effectif;
  e.IdentSite = A.IdentSite;
  e.EtatLorsDemande = A.EtatLorsDemande;
  e.DateDemande = A.DateDemande;
  e.EtatDemande = A.EtatDemande;
  e.DateReponse = A.DateReponse;
  e.IdentTraiteePar = A.IdentTraiteePar;
  e.IdentCours = A.IdentCours;
  e.CommentaireDemandeur = A.CommentaireDemandeur;
  e.MotifTransfert = A.MotifTransfert;
  e.IdentTransfererPar = A.IdentTransfererPar;
  return e;
}

// The period of an older request: among the periods of calendar
// AIdentCalendrier (lenient) in increasing article number, the last whose
// order is ARang + 1; 0 when none.
uint32_t PeriodeAncienneNDR(TBaseXiKS* ABase, uint32_t AIdentCalendrier, uint32_t ARang, Ptr<IResultat>& AErreur,
                            const TObject* AConvertie) {
  if (!ABase || !ABase->XiPeriode() || !ABase->Requetes().Calendrier) return 0;
  const uint32_t calendrier = IdentEnNumero(ABase->XiCalendrier(), AIdentCalendrier, TypeRegleReference::RR_Tolerante,
                                            AErreur, AConvertie);
  if (calendrier == 0) return 0;
  uint32_t trouvee = 0;
  for (uint32_t periode : ABase->Requetes().Calendrier->ListePeriodesDeCalendrier(calendrier))
    if (uint64_t(ABase->XiPeriode()->Lire(periode).Ordre) == uint64_t(ARang) + 1) trouvee = periode;
  return trouvee;
}

// Sets the request of history row AIdentHistorique (lenient: a history not
// kept is left) to ANumeroDemande; true when the row was found.
bool LierHistoriqueNDR(TBaseXiKS* ABase, uint32_t AIdentHistorique, uint32_t ANumeroDemande, Ptr<IResultat>& AErreur) {
  TXiDemandeReservationHistoriqueCours* historiques = ABase ? ABase->XiDemandeReservationHistoriqueCours() : nullptr;
  if (!historiques) return false;
  Ptr<IResultat> ignoree;
  const uint32_t numero =
      IdentEnNumero(historiques, AIdentHistorique, TypeRegleReference::RR_Tolerante, ignoree, nullptr);
  if (numero == 0) return false;
  try {
    TypeDemandeReservationHistoriqueCours h = historiques->Lire(numero);
    h.NumeroDemande = ANumeroDemande;
    // Only the link changes: written as reading writes rows.
    historiques->MettreAJour(numero, h);
  } catch (const Exception& e) {
    AjouterErreurStockee(AErreur, Nouveau<TErreur>(e.Message()).get());
  }
  return true;
}

TNetXi* AvecActionHistoriqueNDR(TNetBase* ANetBase, TNetXi* ADescripteur) {
  auto* base = dynamic_cast<TBaseXiKS*>(ANetBase->BaseXi());
  if (!ADescripteur || !base || !(ANetBase->GetVersionDonnees() < TypeVersion{11, 0, 0})) return ADescripteur;
  auto action = std::make_unique<TActionPostLectureMAJHistoriqueCours>(base);
  TActionPostLectureMAJHistoriqueCours* a = action.get();
  if (auto* d = dynamic_cast<TNetDemandeReservation_Base<TypeNetDemandeReservationAvant11_0_0>*>(ADescripteur))
    d->ActionHistorique = a;
  else if (auto* d = dynamic_cast<TNetDemandeReservation_Base<TypeNetDemandeReservationAvant10_0_0>*>(ADescripteur))
    d->ActionHistorique = a;
  ADescripteur->AjouterActionPostLecture(std::move(action));
  if (TDictionnaireConvertisseurs* convertisseurs = ANetBase->Convertisseurs()) {
    convertisseurs->AjouterConvertisseur(TLienHistoriqueCoursDemandeReservation::Nom(),
                                         NouveauDetenu<TLienHistoriqueCoursDemandeReservation>(base));
    a->SetLiens(dynamic_cast<TLienHistoriqueCoursDemandeReservation*>(
        convertisseurs->Get(TLienHistoriqueCoursDemandeReservation::Nom())));
  }
  return ADescripteur;
}

}  // namespace net_table_demande_reservation

using namespace net_table_demande_reservation;

// --- the link of older histories -----------------------------------------------------------

void TLienHistoriqueCoursDemandeReservation::TraiterPostLecture(Ptr<IResultat>& AErreur) {
  TXiDemandeReservation* demandes = FBase ? FBase->XiDemandeReservation() : nullptr;
  if (!demandes) return;
  for (const auto& [historique, demande] : FEnAttente) {
    const uint32_t numero = demandes->NumeroDepuisIdent(demande);
    if (numero == 0) continue;  // the request was not kept
    LierHistoriqueNDR(FBase, historique, numero, AErreur);
  }
  FEnAttente.clear();
}

void TActionPostLectureMAJHistoriqueCours::Init() {
  TActionPostLectureArticleKS::Init();
  FIdentHistoriqueCours = 0;
}

void TActionPostLectureMAJHistoriqueCours::SetInfos(uint32_t AIdentHistoriqueCours) {
  FIdentHistoriqueCours = AIdentHistoriqueCours;
  Activer();
}

void TActionPostLectureMAJHistoriqueCours::Executer(uint32_t ANumero, Ptr<IResultat>& AErreur) {
  if (FIdentHistoriqueCours == 0) return;
  TBaseXiKS* base = BaseXiKS();
  if (LierHistoriqueNDR(base, FIdentHistoriqueCours, ANumero, AErreur)) return;
  // The history is not read yet (the file's order): linked once the whole file is read.
  TXiDemandeReservation* demandes = base ? base->XiDemandeReservation() : nullptr;
  if (FLiens && demandes) FLiens->Attendre(FIdentHistoriqueCours, demandes->IdentDepuisNumero(ANumero));
}

// --- requests ------------------------------------------------------------------------------

void LireDemandeReservationKS(TNetXiKS& ADescripteur, const TypeNetDemandeReservation& AEnr,
                              const TLectureDemandeReservation& AAncienne, TypeDemandeReservation& ARecord,
                              Ptr<IResultat>& AErreur) {
  TBaseXiKS* base = ADescripteur.BaseXiKS();
  const TObject* convertie = ADescripteur.TableConvertie();
  const auto optionnelle = TypeRegleReference::RR_Optionnelle;
  ARecord = TypeDemandeReservation{};
  ARecord.Ident = AEnr.Ident;
  ARecord.GenreDemandeur = TypeDemandeurDemandeReservation(OrdinalNDR(AEnr.GenreDemandeur));
  ARecord.NumeroDemandeur = PartieEnNumeroNDR(base, OrdinalNDR(AEnr.GenreDemandeur), AEnr.IdentNumeroDemandeur,
                                              TypeRegleReference::RR_Obligatoire, AErreur, convertie);
  ARecord.DomaineDemande = AEnr.DomaineDemande;
  ARecord.Effectif = AEnr.Effectif;
  ARecord.NumeroSite =
      IdentEnNumero(base ? base->XiSite() : nullptr, AEnr.IdentSite, optionnelle, AErreur, convertie);
  if (AAncienne.AvecCalendrier)
    ARecord.NumeroPeriodeCalendrier =
        PeriodeAncienneNDR(base, AAncienne.IdentCalendrier, AAncienne.PeriodeCalendrier, AErreur, convertie);
  else
    ARecord.NumeroPeriodeCalendrier = IdentEnNumero(base ? base->XiPeriode() : nullptr, AEnr.IdentPeriodeCalendrier,
                                                    optionnelle, AErreur, convertie);
  ARecord.EtatLorsDemande = TypeEtatLorsDemande(OrdinalNDR(AEnr.EtatLorsDemande));
  ARecord.DateDemande = AEnr.DateDemande;
  ARecord.EtatDemande = TypeEtatDemandeReservation(OrdinalNDR(AEnr.EtatDemande));
  ARecord.DateReponse = AEnr.DateReponse;
  if (!AAncienne.SansGenreTraiterPar) {
    ARecord.GenreTraiterPar = TypeDemandeurDemandeReservation(OrdinalNDR(AEnr.GenreTraiterPar));
    ARecord.TraiteePar = PartieEnNumeroNDR(base, OrdinalNDR(AEnr.GenreTraiterPar), AEnr.IdentTraiteePar, optionnelle,
                                           AErreur, convertie);
  } else if (ARecord.EtatDemande == TypeEtatDemandeReservation::tdrDemandeAnnulee) {
    // A cancelled request was processed by its requester.
    ARecord.GenreTraiterPar = ARecord.GenreDemandeur;
    ARecord.TraiteePar = PartieEnNumeroNDR(base, OrdinalNDR(AEnr.GenreDemandeur), AEnr.IdentNumeroDemandeur,
                                           TypeRegleReference::RR_Obligatoire, AErreur, convertie);
  } else {
    ARecord.GenreTraiterPar = TypeDemandeurDemandeReservation::ddrUtilisateur;
    ARecord.TraiteePar = IdentEnNumero(base ? base->XiCopieUtilisateur() : nullptr, AEnr.IdentTraiteePar,
                                       TypeRegleReference::RR_Tolerante, AErreur, convertie);
  }
  ARecord.NumeroCours =
      IdentEnNumero(base ? base->XiCours() : nullptr, AEnr.IdentCours, optionnelle, AErreur, convertie);
  ARecord.CommentaireDemandeur = AEnr.CommentaireDemandeur;
  ARecord.MotifTransfert = AEnr.MotifTransfert;
  ARecord.TransfererPar = IdentEnNumero(base ? base->XiCopieUtilisateur() : nullptr, AEnr.IdentTransfererPar,
                                        TypeRegleReference::RR_Tolerante, AErreur, convertie);
}

void TNetDemandeReservation::ConvertirLecture(const TypeNetDemandeReservation& AEnr, TypeDemandeReservation& ARecord,
                                              Ptr<IResultat>& AErreur) {
  LireDemandeReservationKS(*this, AEnr, {}, ARecord, AErreur);
}

void TNetDemandeReservationAvant12_0_0::ConvertirLecture(const TypeNetDemandeReservationAvant12_0_0& AEnr,
                                                         TypeDemandeReservation& ARecord, Ptr<IResultat>& AErreur) {
  TypeNetDemandeReservation e = EnDemandeCouranteNDR(AEnr);
  e.IdentPeriodeCalendrier = AEnr.IdentPeriodeCalendrier;
  LireDemandeReservationKS(*this, e, {true, false, 0, 0}, ARecord, AErreur);
}

void TNetDemandeReservationAvant11_0_0::ConvertirLecture(const TypeNetDemandeReservationAvant11_0_0& AEnr,
                                                         TypeDemandeReservation& ARecord, Ptr<IResultat>& AErreur) {
  LireDemandeReservationKS(*this, EnDemandeCouranteNDR(AEnr), {true, true, AEnr.IdentCalendrier, AEnr.PeriodeCalendrier},
                           ARecord, AErreur);
  if (ActionHistorique) ActionHistorique->SetInfos(AEnr.IdentHistoriqueCours);
}

void TNetDemandeReservationAvant10_0_0::ConvertirLecture(const TypeNetDemandeReservationAvant10_0_0& AEnr,
                                                         TypeDemandeReservation& ARecord, Ptr<IResultat>& AErreur) {
  LireDemandeReservationKS(*this, EnDemandeCouranteNDR(AEnr), {true, true, AEnr.IdentCalendrier, AEnr.PeriodeCalendrier},
                           ARecord, AErreur);
  if (ActionHistorique) ActionHistorique->SetInfos(AEnr.IdentHistoriqueCours);
}

void TNetDemandeReservation::ConvertirEcriture(const TypeDemandeReservation& ARecord, uint32_t, bool,
                                               TypeNetDemandeReservation& AEnr, Ptr<IResultat>& AErreur) {
  TBaseXiKS* base = BaseXiKS();
  const TObject* convertie = TableConvertie();
  const auto optionnelle = TypeRegleReference::RR_Optionnelle;
  AEnr.Ident = ARecord.Ident;
  AEnr.GenreDemandeur = uint32_t(ARecord.GenreDemandeur);
  AEnr.IdentNumeroDemandeur = PartieEnIdentNDR(base, AEnr.GenreDemandeur, ARecord.NumeroDemandeur,
                                               TypeRegleReference::RR_Obligatoire, AErreur, convertie);
  AEnr.DomaineDemande = ARecord.DomaineDemande;
  AEnr.Effectif = ARecord.Effectif;
  AEnr.IdentSite = NumeroEnIdent(base ? base->XiSite() : nullptr, ARecord.NumeroSite, optionnelle, AErreur, convertie);
  AEnr.IdentPeriodeCalendrier = NumeroEnIdent(base ? base->XiPeriode() : nullptr, ARecord.NumeroPeriodeCalendrier,
                                              optionnelle, AErreur, convertie);
  AEnr.EtatLorsDemande = uint32_t(ARecord.EtatLorsDemande);
  AEnr.DateDemande = ARecord.DateDemande;
  AEnr.EtatDemande = uint32_t(ARecord.EtatDemande);
  AEnr.DateReponse = ARecord.DateReponse;
  AEnr.GenreTraiterPar = uint32_t(ARecord.GenreTraiterPar);
  AEnr.IdentTraiteePar =
      PartieEnIdentNDR(base, AEnr.GenreTraiterPar, ARecord.TraiteePar, optionnelle, AErreur, convertie);
  AEnr.IdentCours = NumeroEnIdent(base ? base->XiCours() : nullptr, ARecord.NumeroCours, optionnelle, AErreur, convertie);
  AEnr.CommentaireDemandeur = ARecord.CommentaireDemandeur;
  AEnr.MotifTransfert = ARecord.MotifTransfert;
  AEnr.IdentTransfererPar = NumeroEnIdent(base ? base->XiCopieUtilisateur() : nullptr, ARecord.TransfererPar,
                                          optionnelle, AErreur, convertie);
}

bool TNetDemandeReservation::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_DEMANDERESERVATION"));
  TStructureChamp* ident = ColonneIdentSQL(AStructure);
  ColonneTexteSQL(AStructure, "GENREDEMANDEUR", 50);
  // The requester is by its kind: no foreign key.
  ColonneReferenceSQL(AStructure, "IDENTRESSOURCEDEMANDEUR", true);
  AStructure.AjouterChamp(std::make_unique<TStructureChampDomaine>(QStringLiteral("DOMAINEDEMANDE")));
  AStructure.AjouterChamp(std::make_unique<TStructureChampCardinal>(QStringLiteral("EFFECTIF")));
  ColonneReferenceSQL(AStructure, "IDENTSITE", false);
  ColonneReferenceSQL(AStructure, "IDENTPERIODECALENDRIER", false);
  ColonneTexteSQL(AStructure, "ETATLORSDEMANDE", 50);
  AStructure.AjouterChamp(std::make_unique<TStructureChampDate>(QStringLiteral("DATEDEMANDE")));
  ColonneTexteSQL(AStructure, "ETATDEMANDE", 50);
  AStructure.AjouterChamp(std::make_unique<TStructureChampDate>(QStringLiteral("DATEREPONSE")));
  // The processor's kind, under the column name the export has always used.
  ColonneTexteSQL(AStructure, "GENRETRANSFERERPAR", 50);
  ColonneReferenceSQL(AStructure, "IDENTTRAITEEPAR", false);
  ColonneReferenceSQL(AStructure, "IDENTCOURS", false);
  ColonneTexteSQL(AStructure, "COMMENTAIREDEMANDEUR", 255);
  ColonneTexteSQL(AStructure, "MOTIFTRANSFERT", 255);
  ColonneReferenceSQL(AStructure, "IDENTTRANSFERERPAR", false);
  ClePrimaireSQL(AStructure, "PK_KAL_DEMANDERESERVATION", ident);
  return true;
}

void TNetDemandeReservation::DeclarerClesEtrangeres(TStructureTable& AStructure,
                                                    const QHash<QString, TStructureTable*>& AStructures) {
  static const char* const cles[][3] = {
      {"FK_DEMANDERESERVATIONSITE", "IDENTSITE", "TXiSite"},
      {"FK_DEMANDERESERVATIONCOURS", "IDENTCOURS", "TXiCours"},
      {"FK_DEMANDERESERVTRAITEEPAR", "IDENTTRAITEEPAR", "TXiCopieUtilisateur"},
      {"FK_DEMANDERESERVTRANSFERPAR", "IDENTTRANSFERERPAR", "TXiCopieUtilisateur"},
      {"FK_DEMANDERESERVPERIODE", "IDENTPERIODECALENDRIER", "TXiPeriode"},
  };
  for (const auto& cle : cles) CleEtrangereSQL(AStructure, AStructures, cle[0], cle[1], cle[2]);
}

void TNetDemandeReservation::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetDemandeReservation*>(AEnregistrement);
  const auto champ = [&AChamps](const char* ANom) { return AChamps.GetItem(QString::fromLatin1(ANom)); };
  champ("IDENT")->SetValeur(e.Ident);
  champ("GENREDEMANDEUR")->SetValeur(
      DemandeurDemandeReservationEnChaine(TypeDemandeurDemandeReservation(OrdinalNDR(e.GenreDemandeur))));
  champ("IDENTRESSOURCEDEMANDEUR")->SetValeur(e.IdentNumeroDemandeur);
  champ("DOMAINEDEMANDE")->SetValeur(e.DomaineDemande);
  champ("EFFECTIF")->SetValeur(e.Effectif);
  champ("IDENTSITE")->SetValeur(e.IdentSite);
  champ("IDENTPERIODECALENDRIER")->SetValeur(e.IdentPeriodeCalendrier);
  champ("ETATLORSDEMANDE")->SetValeur(EtatLorsDemandeEnChaine(TypeEtatLorsDemande(OrdinalNDR(e.EtatLorsDemande))));
  champ("DATEDEMANDE")->SetValeur(e.DateDemande);
  champ("ETATDEMANDE")->SetValeur(
      EtatDemandeReservationEnChaine(TypeEtatDemandeReservation(OrdinalNDR(e.EtatDemande))));
  champ("DATEREPONSE")->SetValeur(e.DateReponse);
  champ("GENRETRANSFERERPAR")->SetValeur(
      DemandeurDemandeReservationEnChaine(TypeDemandeurDemandeReservation(OrdinalNDR(e.GenreTraiterPar))));
  champ("IDENTTRAITEEPAR")->SetValeur(e.IdentTraiteePar);
  champ("IDENTCOURS")->SetValeur(e.IdentCours);
  champ("COMMENTAIREDEMANDEUR")->SetValeur(e.CommentaireDemandeur);
  champ("MOTIFTRANSFERT")->SetValeur(e.MotifTransfert);
  champ("IDENTTRANSFERERPAR")->SetValeur(e.IdentTransfererPar);
}

// --- course histories ----------------------------------------------------------------------

void ReplacerHistoriqueCoursKS(TBaseXiKS* ABase, TypeDemandeReservationHistoriqueCours& ARecord) {
  TGestionConversionGrilleHoraire* conversion = ABase ? ConversionGrille(ABase) : nullptr;
  ITempsGrille* temps = ABase ? ABase->ParametresTemps() : nullptr;
  if (!conversion || !temps) return;
  // 1. The duration in the new grid (a damaged stored grid leaves it as it is).
  const int64_t anciennesPlacesParHeure = conversion->PlacesParHeureAConvertir();
  if (anciennesPlacesParHeure > 0)
    ARecord.DureeDemande = int32_t(int64_t(temps->GetPlacesParHeure()) * ARecord.DureeDemande / anciennesPlacesParHeure);
  // 2. The place: none stays none; one the new grid cannot hold becomes none.
  const int32_t aucune = TXiDemandeReservationHistoriqueCours::PlaceIndefinie();
  if (ARecord.Place == aucune) return;
  int32_t nouvelle = 0;
  ARecord.Place = conversion->ConvertirPlace(ARecord.Place, ARecord.DureeDemande, nouvelle) ? nouvelle : aucune;
}

void TNetDemandeReservationHistoriqueCours::ConvertirLecture(const TypeNetDemandeReservationHistoriqueCours& AEnr,
                                                             TypeDemandeReservationHistoriqueCours& ARecord,
                                                             Ptr<IResultat>& AErreur) {
  TBaseXiKS* base = BaseXiKS();
  const auto optionnelle = TypeRegleReference::RR_Optionnelle;
  ARecord.Ident = AEnr.Ident;
  ARecord.NumeroDemande = IdentEnNumero(base ? base->XiDemandeReservation() : nullptr, AEnr.IdentNumeroDemande,
                                        optionnelle, AErreur, TableConvertie());
  ARecord.DureeDemande = AEnr.DureeDemande;
  ARecord.NumeroTypologie = IdentEnNumero(base ? base->XiTypologieCours() : nullptr, AEnr.IdentTypologie, optionnelle,
                                          AErreur, TableConvertie());
  ARecord.NumeroMatiere =
      IdentEnNumero(base ? base->XiMatiere() : nullptr, AEnr.IdentMatiere, optionnelle, AErreur, TableConvertie());
  ARecord.Place = AEnr.Place;
  ReplacerHistoriqueCoursKS(base, ARecord);
}

void TNetDemandeReservationHistoriqueCoursAvant11_0_0::ConvertirLecture(
    const TypeNetDemandeReservationHistoriqueCoursAvant11_0_0& AEnr, TypeDemandeReservationHistoriqueCours& ARecord,
    Ptr<IResultat>& AErreur) {
  TBaseXiKS* base = BaseXiKS();
  const auto optionnelle = TypeRegleReference::RR_Optionnelle;
  ARecord.Ident = AEnr.Ident;
  ARecord.NumeroDemande = 0;
  ARecord.DureeDemande = AEnr.DureeDemande;
  ARecord.NumeroTypologie = IdentEnNumero(base ? base->XiTypologieCours() : nullptr, AEnr.IdentTypologie, optionnelle,
                                          AErreur, TableConvertie());
  ARecord.NumeroMatiere =
      IdentEnNumero(base ? base->XiMatiere() : nullptr, AEnr.IdentMatiere, optionnelle, AErreur, TableConvertie());
  ARecord.Place = AEnr.Place;
  ReplacerHistoriqueCoursKS(base, ARecord);
}

void TNetDemandeReservationHistoriqueCours::ConvertirEcriture(const TypeDemandeReservationHistoriqueCours& ARecord,
                                                              uint32_t, bool,
                                                              TypeNetDemandeReservationHistoriqueCours& AEnr,
                                                              Ptr<IResultat>& AErreur) {
  TBaseXiKS* base = BaseXiKS();
  const auto optionnelle = TypeRegleReference::RR_Optionnelle;
  AEnr.Ident = ARecord.Ident;
  AEnr.IdentNumeroDemande = NumeroEnIdent(base ? base->XiDemandeReservation() : nullptr, ARecord.NumeroDemande,
                                          optionnelle, AErreur, TableConvertie());
  AEnr.DureeDemande = ARecord.DureeDemande;
  AEnr.IdentTypologie = NumeroEnIdent(base ? base->XiTypologieCours() : nullptr, ARecord.NumeroTypologie, optionnelle,
                                      AErreur, TableConvertie());
  AEnr.IdentMatiere =
      NumeroEnIdent(base ? base->XiMatiere() : nullptr, ARecord.NumeroMatiere, optionnelle, AErreur, TableConvertie());
  AEnr.Place = ARecord.Place;
}

bool TNetDemandeReservationHistoriqueCours::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_DEMANDERESERVATIONHISCOURS"));
  TStructureChamp* ident = ColonneIdentSQL(AStructure);
  ColonneReferenceSQL(AStructure, "IDENTDEMANDE", false);
  ColonneEntierSQL(AStructure, "DUREEDEMANDE");
  ColonneReferenceSQL(AStructure, "IDENTTYPOLOGIE", false);
  ColonneReferenceSQL(AStructure, "IDENTMATIERE", false);
  ColonneEntierSQL(AStructure, "PLACE");
  ClePrimaireSQL(AStructure, "PK_KAL_DEMANDERESERVATIONHIS", ident);
  return true;
}

void TNetDemandeReservationHistoriqueCours::DeclarerClesEtrangeres(
    TStructureTable& AStructure, const QHash<QString, TStructureTable*>& AStructures) {
  CleEtrangereSQL(AStructure, AStructures, "FK_DEMANDEHISTORIQUEDEMA", "IDENTDEMANDE", "TXiDemandeReservation");
  CleEtrangereSQL(AStructure, AStructures, "FK_DEMANDEHISTORIQUETYPO", "IDENTTYPOLOGIE", "TXiTypologieCours");
  CleEtrangereSQL(AStructure, AStructures, "FK_DEMANDEHISTORIQUEMATIERE", "IDENTMATIERE", "TXiMatiere");
}

void TNetDemandeReservationHistoriqueCours::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps,
                                                              const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetDemandeReservationHistoriqueCours*>(AEnregistrement);
  AChamps.GetItem(QStringLiteral("IDENT"))->SetValeur(e.Ident);
  AChamps.GetItem(QStringLiteral("IDENTDEMANDE"))->SetValeur(e.IdentNumeroDemande);
  AChamps.GetItem(QStringLiteral("DUREEDEMANDE"))->SetValeur(e.DureeDemande);
  AChamps.GetItem(QStringLiteral("IDENTTYPOLOGIE"))->SetValeur(e.IdentTypologie);
  AChamps.GetItem(QStringLiteral("IDENTMATIERE"))->SetValeur(e.IdentMatiere);
  AChamps.GetItem(QStringLiteral("PLACE"))->SetValeur(e.Place);
}

// --- addressees ----------------------------------------------------------------------------

void TNetRelationDemandeReservationDestinataire::ConvertirLecture(
    const TypeNetRelationDemandeReservationDestinataire& AEnr, TypeRelationDemandeReservationDestinataire& ARecord,
    Ptr<IResultat>& AErreur) {
  TBaseXiKS* base = BaseXiKS();
  ARecord.Ident = AEnr.Ident;
  ARecord.NumeroDemandeReservation = IdentEnNumero(base ? base->XiDemandeReservation() : nullptr,
                                                   AEnr.IdentDemandeReservation, TypeRegleReference::RR_Obligatoire,
                                                   AErreur, TableConvertie());
  NetAdministreEnAdministre(base, AEnr.NetDestinataire, ARecord.Destinataire, AErreur);
}

void TNetRelationDemandeReservationDestinataire::ConvertirEcriture(
    const TypeRelationDemandeReservationDestinataire& ARecord, uint32_t, bool,
    TypeNetRelationDemandeReservationDestinataire& AEnr, Ptr<IResultat>& AErreur) {
  TBaseXiKS* base = BaseXiKS();
  AEnr.Ident = ARecord.Ident;
  AEnr.IdentDemandeReservation = NumeroEnIdent(base ? base->XiDemandeReservation() : nullptr,
                                               ARecord.NumeroDemandeReservation, TypeRegleReference::RR_Obligatoire,
                                               AErreur, TableConvertie());
  AdministreEnNetAdministre(base, ARecord.Destinataire, AEnr.NetDestinataire, AErreur);
}

bool TNetRelationDemandeReservationDestinataire::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_REL_DEMANDERESDESTIN"));
  TStructureChamp* ident = ColonneIdentSQL(AStructure);
  ColonneReferenceSQL(AStructure, "IDENTDEMANDERESERVATION", true);
  ColonneTexteSQL(AStructure, "GENREDESTINATAIRE", 25, true);
  ColonneReferenceSQL(AStructure, "IDENTUTILISATEUR", false);
  ColonneReferenceSQL(AStructure, "IDENTGROUPE", false);
  ClePrimaireSQL(AStructure, "PK_KAL_DEMANDERESDESTIN", ident);
  return true;
}

void TNetRelationDemandeReservationDestinataire::DeclarerClesEtrangeres(
    TStructureTable& AStructure, const QHash<QString, TStructureTable*>& AStructures) {
  CleEtrangereSQL(AStructure, AStructures, "FK_DEMANDERESDESTINDEMANDERES", "IDENTDEMANDERESERVATION",
                  "TXiDemandeReservation");
  CleEtrangereSQL(AStructure, AStructures, "FK_DEMANDERESDESTIN_USER", "IDENTUTILISATEUR", "TXiCopieUtilisateur");
  CleEtrangereSQL(AStructure, AStructures, "FK_DEMANDERESDESTIN_GRPUSER", "IDENTGROUPE", "TXiCopieGroupeUtilisateur");
}

void TNetRelationDemandeReservationDestinataire::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps,
                                                                   const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetRelationDemandeReservationDestinataire*>(AEnregistrement);
  AChamps.GetItem(QStringLiteral("IDENT"))->SetValeur(e.Ident);
  AChamps.GetItem(QStringLiteral("IDENTDEMANDERESERVATION"))->SetValeur(e.IdentDemandeReservation);
  AChamps.GetItem(QStringLiteral("GENREDESTINATAIRE"))->SetValeur(GenreAdministreEnChaine(e.NetDestinataire.Genre));
  // The Ident in the column of its kind, the other left empty.
  AChamps.GetItem(QStringLiteral("IDENTUTILISATEUR"))
      ->SetValeur(e.NetDestinataire.Genre == TypeGenreAdministre::User ? e.NetDestinataire.IdentAdministre : 0u);
  AChamps.GetItem(QStringLiteral("IDENTGROUPE"))
      ->SetValeur(e.NetDestinataire.Genre == TypeGenreAdministre::Grp ? e.NetDestinataire.IdentAdministre : 0u);
}

void TConvertisseurDroitsAccesDemandeAvant10_0_1::TraiterPostLecture(Ptr<IResultat>& AErreur) {
  TXiRelationDemandeReservationDestinataire* destinataires =
      FBase ? FBase->XiRelationDemandeReservationDestinataire() : nullptr;
  TXiCopieUtilisateur* copies = FBase ? FBase->XiCopieUtilisateur() : nullptr;
  if (!destinataires || !copies) return;
  // The numbers first: rows are removed along the way.
  TCardinalDynArray numeros;
  for (uint32_t numero : destinataires->Numeros()) numeros.push_back(numero);
  for (uint32_t numero : numeros) {
    if (!destinataires->ArticleExiste(numero)) continue;
    const TypeRelationDemandeReservationDestinataire r = destinataires->Lire(numero);
    if (r.Destinataire.Genre != TypeGenreAdministre::User || !copies->ArticleExiste(r.Destinataire.NumeroAdministre))
      continue;
    const uint32_t groupe = copies->Lire(r.Destinataire.NumeroAdministre).NoCopieGroupe;
    if (groupe == 0) continue;
    const TypeAdministre parGroupe{TypeGenreAdministre::Grp, groupe};
    if (destinataires->NumeroParDemandeEtDestinataire(r.NumeroDemandeReservation, parGroupe) == 0) continue;
    try {
      // The group already reaches the user: the user's own row goes.
      destinataires->Supprimer(numero);
    } catch (const Exception& e) {
      AjouterErreurStockee(AErreur, Nouveau<TErreur>(e.Message()).get());
    }
  }
}

// --- resources of a course history ---------------------------------------------------------

void TNetRelationDemandeReservationHistoriqueCoursRessource::ConvertirLecture(
    const TypeNetRelationDemandeReservationHistoriqueCoursRessource& AEnr,
    TypeRelationDemandeReservationHistoriqueCoursRessource& ARecord, Ptr<IResultat>& AErreur) {
  TBaseXiKS* base = BaseXiKS();
  const auto obligatoire = TypeRegleReference::RR_Obligatoire;
  ARecord.Ident = AEnr.Ident;
  ARecord.NumeroDemandeReservationHistoriqueCours =
      IdentEnNumero(base ? base->XiDemandeReservationHistoriqueCours() : nullptr,
                    AEnr.IdentDemandeReservationHistoriqueCours, obligatoire, AErreur, TableConvertie());
  ARecord.NumeroRessource =
      IdentEnNumero(base ? base->XiRessource() : nullptr, AEnr.IdentRessource, obligatoire, AErreur, TableConvertie());
  ARecord.DomaineRessource = AEnr.DomaineRessource;
}

void TNetRelationDemandeReservationHistoriqueCoursRessource::ConvertirEcriture(
    const TypeRelationDemandeReservationHistoriqueCoursRessource& ARecord, uint32_t, bool,
    TypeNetRelationDemandeReservationHistoriqueCoursRessource& AEnr, Ptr<IResultat>& AErreur) {
  TBaseXiKS* base = BaseXiKS();
  const auto obligatoire = TypeRegleReference::RR_Obligatoire;
  AEnr.Ident = ARecord.Ident;
  AEnr.IdentDemandeReservationHistoriqueCours =
      NumeroEnIdent(base ? base->XiDemandeReservationHistoriqueCours() : nullptr,
                    ARecord.NumeroDemandeReservationHistoriqueCours, obligatoire, AErreur, TableConvertie());
  AEnr.IdentRessource =
      NumeroEnIdent(base ? base->XiRessource() : nullptr, ARecord.NumeroRessource, obligatoire, AErreur, TableConvertie());
  AEnr.DomaineRessource = ARecord.DomaineRessource;
}

bool TNetRelationDemandeReservationHistoriqueCoursRessource::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_REL_DEMANDERESHISTCOURSRES"));
  TStructureChamp* ident = ColonneIdentSQL(AStructure);
  ColonneReferenceSQL(AStructure, "IDENTDEMANDERESHISTOCOURS", true);
  ColonneReferenceSQL(AStructure, "IDENTRESSOURCE", true);
  AStructure.AjouterChamp(std::make_unique<TStructureChampDomaine>(QStringLiteral("DOMAINERESSOURCE")));
  ClePrimaireSQL(AStructure, "PK_KAL_REL_DEMRESHISTO", ident);
  return true;
}

void TNetRelationDemandeReservationHistoriqueCoursRessource::DeclarerClesEtrangeres(
    TStructureTable& AStructure, const QHash<QString, TStructureTable*>& AStructures) {
  CleEtrangereSQL(AStructure, AStructures, "FK_REL_DEMRESHISTOHISTO", "IDENTDEMANDERESHISTOCOURS",
                  "TXiDemandeReservationHistoriqueCours");
  CleEtrangereSQL(AStructure, AStructures, "FK_REL_DEMRESHISTORESS", "IDENTRESSOURCE", "TXiRessource");
}

void TNetRelationDemandeReservationHistoriqueCoursRessource::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps,
                                                                               const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetRelationDemandeReservationHistoriqueCoursRessource*>(AEnregistrement);
  AChamps.GetItem(QStringLiteral("IDENT"))->SetValeur(e.Ident);
  AChamps.GetItem(QStringLiteral("IDENTDEMANDERESHISTOCOURS"))->SetValeur(e.IdentDemandeReservationHistoriqueCours);
  AChamps.GetItem(QStringLiteral("IDENTRESSOURCE"))->SetValeur(e.IdentRessource);
  AChamps.GetItem(QStringLiteral("DOMAINERESSOURCE"))->SetValeur(e.DomaineRessource);
}

// --- participations produced by a request --------------------------------------------------

void TNetRelationDemandeReservationRelationCours::ConvertirLecture(
    const TypeNetRelationDemandeReservationRelationCours& AEnr, TypeRelationDemandeReservationRelationCours& ARecord,
    Ptr<IResultat>& AErreur) {
  TBaseXiKS* base = BaseXiKS();
  const auto obligatoire = TypeRegleReference::RR_Obligatoire;
  ARecord.Ident = AEnr.Ident;
  ARecord.NumeroDemandeReservation = IdentEnNumero(base ? base->XiDemandeReservation() : nullptr,
                                                   AEnr.IdentDemandeReservation, obligatoire, AErreur, TableConvertie());
  ARecord.NumeroRelationCours = IdentEnNumero(base ? base->XiRelationCours() : nullptr, AEnr.IdentRelationCours,
                                              obligatoire, AErreur, TableConvertie());
}

void TNetRelationDemandeReservationRelationCours::ConvertirEcriture(
    const TypeRelationDemandeReservationRelationCours& ARecord, uint32_t, bool,
    TypeNetRelationDemandeReservationRelationCours& AEnr, Ptr<IResultat>& AErreur) {
  TBaseXiKS* base = BaseXiKS();
  const auto obligatoire = TypeRegleReference::RR_Obligatoire;
  AEnr.Ident = ARecord.Ident;
  AEnr.IdentDemandeReservation = NumeroEnIdent(base ? base->XiDemandeReservation() : nullptr,
                                               ARecord.NumeroDemandeReservation, obligatoire, AErreur, TableConvertie());
  AEnr.IdentRelationCours = NumeroEnIdent(base ? base->XiRelationCours() : nullptr, ARecord.NumeroRelationCours,
                                          obligatoire, AErreur, TableConvertie());
}

bool TNetRelationDemandeReservationRelationCours::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_REL_DEMRESERVRELCOURS"));
  TStructureChamp* ident = ColonneIdentSQL(AStructure);
  ColonneReferenceSQL(AStructure, "IDENTDEMANDERESERVATION", true);
  ColonneReferenceSQL(AStructure, "IDENTRELATIONCOURS", true);
  ClePrimaireSQL(AStructure, "PK_KALREL_DEMRESRELCOURS", ident);
  return true;
}

void TNetRelationDemandeReservationRelationCours::DeclarerClesEtrangeres(
    TStructureTable& AStructure, const QHash<QString, TStructureTable*>& AStructures) {
  CleEtrangereSQL(AStructure, AStructures, "FK_REL_DEMRESDEMANDE", "IDENTDEMANDERESERVATION", "TXiDemandeReservation");
  CleEtrangereSQL(AStructure, AStructures, "FK_REL_DEMRESRELATIONCOURS", "IDENTRELATIONCOURS", "TXiRelationCours");
}

void TNetRelationDemandeReservationRelationCours::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps,
                                                                    const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetRelationDemandeReservationRelationCours*>(AEnregistrement);
  AChamps.GetItem(QStringLiteral("IDENT"))->SetValeur(e.Ident);
  AChamps.GetItem(QStringLiteral("IDENTDEMANDERESERVATION"))->SetValeur(e.IdentDemandeReservation);
  AChamps.GetItem(QStringLiteral("IDENTRELATIONCOURS"))->SetValeur(e.IdentRelationCours);
}

// --- rooms first proposed ------------------------------------------------------------------

void TNetRelationDemandeReservationSalleInitiale::ConvertirLecture(
    const TypeNetRelationDemandeReservationSalleInitiale& AEnr, TypeRelationDemandeReservationSalleInitiale& ARecord,
    Ptr<IResultat>& AErreur) {
  TBaseXiKS* base = BaseXiKS();
  const auto obligatoire = TypeRegleReference::RR_Obligatoire;
  ARecord.Ident = AEnr.Ident;
  ARecord.NumeroDemandeReservation = IdentEnNumero(base ? base->XiDemandeReservation() : nullptr,
                                                   AEnr.IdentDemandeReservation, obligatoire, AErreur, TableConvertie());
  ARecord.NumeroRessource =
      IdentEnNumero(base ? base->XiRessource() : nullptr, AEnr.IdentRessource, obligatoire, AErreur, TableConvertie());
  ARecord.EtatRessourceDemande = AEnr.EtatRessourceDemande;
}

void TNetRelationDemandeReservationSalleInitiale::ConvertirEcriture(
    const TypeRelationDemandeReservationSalleInitiale& ARecord, uint32_t, bool,
    TypeNetRelationDemandeReservationSalleInitiale& AEnr, Ptr<IResultat>& AErreur) {
  TBaseXiKS* base = BaseXiKS();
  const auto obligatoire = TypeRegleReference::RR_Obligatoire;
  AEnr.Ident = ARecord.Ident;
  AEnr.IdentDemandeReservation = NumeroEnIdent(base ? base->XiDemandeReservation() : nullptr,
                                               ARecord.NumeroDemandeReservation, obligatoire, AErreur, TableConvertie());
  AEnr.IdentRessource =
      NumeroEnIdent(base ? base->XiRessource() : nullptr, ARecord.NumeroRessource, obligatoire, AErreur, TableConvertie());
  AEnr.DomaineRessource = {};  // not carried: written empty
  AEnr.EtatRessourceDemande = ARecord.EtatRessourceDemande;
}

bool TNetRelationDemandeReservationSalleInitiale::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_REL_DEMANDERESSALLEINITIAL"));
  TStructureChamp* ident = ColonneIdentSQL(AStructure);
  ColonneReferenceSQL(AStructure, "IDENTDEMANDERESERVATION", true);
  ColonneReferenceSQL(AStructure, "IDENTRESSOURCE", true);
  ColonneTexteSQL(AStructure, "ETATRESSOURCEDEMANDE", 50);
  ClePrimaireSQL(AStructure, "PK_KAL_DEMANDERESERVATIONRESS", ident);
  return true;
}

void TNetRelationDemandeReservationSalleInitiale::DeclarerClesEtrangeres(
    TStructureTable& AStructure, const QHash<QString, TStructureTable*>& AStructures) {
  CleEtrangereSQL(AStructure, AStructures, "FK_DEMANDERESRESSEDEMANDERES", "IDENTDEMANDERESERVATION",
                  "TXiDemandeReservation");
  CleEtrangereSQL(AStructure, AStructures, "FK_DEMANDERESERVATIONRESSRESS", "IDENTRESSOURCE", "TXiRessource");
}

void TNetRelationDemandeReservationSalleInitiale::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps,
                                                                    const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetRelationDemandeReservationSalleInitiale*>(AEnregistrement);
  AChamps.GetItem(QStringLiteral("IDENT"))->SetValeur(e.Ident);
  AChamps.GetItem(QStringLiteral("IDENTDEMANDERESERVATION"))->SetValeur(e.IdentDemandeReservation);
  AChamps.GetItem(QStringLiteral("IDENTRESSOURCE"))->SetValeur(e.IdentRessource);
  AChamps.GetItem(QStringLiteral("ETATRESSOURCEDEMANDE"))->SetValeur(EtatRessourceDemandeEnChaine(e.EtatRessourceDemande));
}

// --- sub-families asked for ----------------------------------------------------------------

void TNetRelationDemandeReservationSousFamille::ConvertirLecture(
    const TypeNetRelationDemandeReservationSousFamille& AEnr, TypeRelationDemandeReservationSousFamille& ARecord,
    Ptr<IResultat>& AErreur) {
  TBaseXiKS* base = BaseXiKS();
  const auto obligatoire = TypeRegleReference::RR_Obligatoire;
  ARecord.Ident = AEnr.Ident;
  ARecord.NumeroDemandeReservation = IdentEnNumero(base ? base->XiDemandeReservation() : nullptr,
                                                   AEnr.IdentDemandeReservation, obligatoire, AErreur, TableConvertie());
  ARecord.NumeroSousFamille = IdentEnNumero(base ? base->XiSousFamille() : nullptr, AEnr.IdentSousFamille, obligatoire,
                                            AErreur, TableConvertie());
}

void TNetRelationDemandeReservationSousFamille::ConvertirEcriture(
    const TypeRelationDemandeReservationSousFamille& ARecord, uint32_t, bool,
    TypeNetRelationDemandeReservationSousFamille& AEnr, Ptr<IResultat>& AErreur) {
  TBaseXiKS* base = BaseXiKS();
  const auto obligatoire = TypeRegleReference::RR_Obligatoire;
  AEnr.Ident = ARecord.Ident;
  AEnr.IdentDemandeReservation = NumeroEnIdent(base ? base->XiDemandeReservation() : nullptr,
                                               ARecord.NumeroDemandeReservation, obligatoire, AErreur, TableConvertie());
  AEnr.IdentSousFamille = NumeroEnIdent(base ? base->XiSousFamille() : nullptr, ARecord.NumeroSousFamille, obligatoire,
                                        AErreur, TableConvertie());
}

bool TNetRelationDemandeReservationSousFamille::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_REL_DEMANDERESSOUSFAMILLE"));
  TStructureChamp* ident = ColonneIdentSQL(AStructure);
  TStructureChamp* demande = ColonneReferenceSQL(AStructure, "IDENTDEMANDERESERVATION", true);
  TStructureChamp* sousFamille = ColonneReferenceSQL(AStructure, "IDENTSOUSFAMILLE", true);
  ClePrimaireSQL(AStructure, "PK_KAL_DEMRESFAMILLE", ident);
  IndexUniqueSQL(AStructure, "IX_KAL_DEMRESFAMILLE", {demande, sousFamille});
  return true;
}

void TNetRelationDemandeReservationSousFamille::DeclarerClesEtrangeres(
    TStructureTable& AStructure, const QHash<QString, TStructureTable*>& AStructures) {
  CleEtrangereSQL(AStructure, AStructures, "FK_DEMRESFAMILLEDEMRES", "IDENTDEMANDERESERVATION", "TXiDemandeReservation");
  CleEtrangereSQL(AStructure, AStructures, "FK_DEMRESFAMILLESOUSFAMILLE", "IDENTSOUSFAMILLE", "TXiSousFamille");
}

void TNetRelationDemandeReservationSousFamille::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps,
                                                                  const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetRelationDemandeReservationSousFamille*>(AEnregistrement);
  AChamps.GetItem(QStringLiteral("IDENT"))->SetValeur(e.Ident);
  AChamps.GetItem(QStringLiteral("IDENTDEMANDERESERVATION"))->SetValeur(e.IdentDemandeReservation);
  AChamps.GetItem(QStringLiteral("IDENTSOUSFAMILLE"))->SetValeur(e.IdentSousFamille);
}

// --- instanciators -------------------------------------------------------------------------

TNetXi* TInstanciateursDemandeReservation::DemandeReservation(TNetBase* ANetBase) {
  TNetXi* descripteur = InstancierTableKS(ANetBase, LigneTableKS(128),
                                          {&FabriqueNetXiKS<TNetDemandeReservationAvant10_0_0>,
                                           &FabriqueNetXiKS<TNetDemandeReservationAvant11_0_0>,
                                           &FabriqueNetXiKS<TNetDemandeReservationAvant12_0_0>},
                                          &FabriqueNetXiKS<TNetDemandeReservation>, &TXiDemandeReservation::Class());
  return AvecActionHistoriqueNDR(ANetBase, descripteur);
}

TNetXi* TInstanciateursDemandeReservation::DemandeReservationHistoriqueCours(TNetBase* ANetBase) {
  return InstancierTableKS(ANetBase, LigneTableKS(129),
                           {&FabriqueNetXiKS<TNetDemandeReservationHistoriqueCoursAvant11_0_0>},
                           &FabriqueNetXiKS<TNetDemandeReservationHistoriqueCours>,
                           &TXiDemandeReservationHistoriqueCours::Class());
}

TNetXi* TInstanciateursDemandeReservation::RelationDemandeReservationDestinataire(TNetBase* ANetBase) {
  TNetXi* descripteur =
      InstancierTableKS(ANetBase, LigneTableKS(139), {}, &FabriqueNetXiKS<TNetRelationDemandeReservationDestinataire>,
                        &TXiRelationDemandeReservationDestinataire::Class());
  TDictionnaireConvertisseurs* convertisseurs = ANetBase->Convertisseurs();
  if (convertisseurs && ANetBase->GetVersionDonnees() < TypeVersion{10, 0, 1})
    convertisseurs->AjouterConvertisseur(
        TConvertisseurDroitsAccesDemandeAvant10_0_1::Nom(),
        NouveauDetenu<TConvertisseurDroitsAccesDemandeAvant10_0_1>(dynamic_cast<TBaseXiKS*>(ANetBase->BaseXi())));
  return descripteur;
}

TNetXi* TInstanciateursDemandeReservation::RelationDemandeReservationHistoriqueCoursRessource(TNetBase* ANetBase) {
  return InstancierTableKS(ANetBase, LigneTableKS(140), {},
                           &FabriqueNetXiKS<TNetRelationDemandeReservationHistoriqueCoursRessource>,
                           &TXiRelationDemandeReservationHistoriqueCoursRessource::Class());
}

TNetXi* TInstanciateursDemandeReservation::RelationDemandeReservationRelationCours(TNetBase* ANetBase) {
  return InstancierTableKS(ANetBase, LigneTableKS(141), {},
                           &FabriqueNetXiKS<TNetRelationDemandeReservationRelationCours>,
                           &TXiRelationDemandeReservationRelationCours::Class());
}

TNetXi* TInstanciateursDemandeReservation::RelationDemandeReservationSalleInitiale(TNetBase* ANetBase) {
  return InstancierTableKS(ANetBase, LigneTableKS(142), {},
                           &FabriqueNetXiKS<TNetRelationDemandeReservationSalleInitiale>,
                           &TXiRelationDemandeReservationSalleInitiale::Class());
}

TNetXi* TInstanciateursDemandeReservation::RelationDemandeReservationSousFamille(TNetBase* ANetBase) {
  return InstancierTableKS(ANetBase, LigneTableKS(143), {},
                           &FabriqueNetXiKS<TNetRelationDemandeReservationSousFamille>,
                           &TXiRelationDemandeReservationSousFamille::Class());
}

}  // namespace ks
