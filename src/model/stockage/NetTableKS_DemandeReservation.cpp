/*
 * Maps reservation requests and the tables linked to them between their stored rows, which refer
 * to other rows by Ident, and the records in memory, which refer to them by number. Each table has
 * one static column list that pairs stored fields with record fields, conversions, reference
 * rules, SQL columns and keys. Older layouts are brought to the present stored record, and what
 * has no counterpart there is settled by hooks run after the row is read. Below 11.0.0 a request
 * names its course history instead of the reverse, so the link is set by an action after each
 * request, or queued until the whole file is read. The instanciators build the descriptors and
 * attach these actions and converters.
 */
#include "model/stockage/NetTableKS_DemandeReservation.h"

#include "database/resultats/ResultatsNetBase.h"
#include "model/base/BaseXiKS.h"
#include "model/parametres/TempsGrille.h"
#include "model/requetes/RequetesAnnulationCalendrier.h"
#include "model/requetes/RequetesKS.h"
#include "model/stockage/ColonnesStockees.h"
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

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeNetDemandeReservation, Ident, GenreDemandeur, IdentNumeroDemandeur, DomaineDemande, Effectif,
               IdentSite, IdentPeriodeCalendrier, EtatLorsDemande, DateDemande, EtatDemande, DateReponse,
               GenreTraiterPar, IdentTraiteePar, IdentCours, CommentaireDemandeur, MotifTransfert, IdentTransfererPar)
KS_TYPE_RECORD_DEFINIE(TypeNetDemandeReservationAvant12_0_0, Ident, GenreDemandeur, IdentNumeroDemandeur, DomaineDemande,
               Effectif, IdentSite, IdentPeriodeCalendrier, EtatLorsDemande, DateDemande, EtatDemande, DateReponse,
               IdentTraiteePar, IdentCours, CommentaireDemandeur, MotifTransfert, IdentTransfererPar)
KS_TYPE_RECORD_DEFINIE(TypeNetDemandeReservationAvant11_0_0, Ident, GenreDemandeur, IdentNumeroDemandeur, DomaineDemande,
               Effectif, IdentSite, IdentCalendrier, PeriodeCalendrier, EtatLorsDemande, DateDemande, EtatDemande,
               DateReponse, IdentTraiteePar, IdentCours, CommentaireDemandeur, MotifTransfert, IdentTransfererPar,
               IdentHistoriqueCours)
KS_TYPE_RECORD_DEFINIE(TypeNetDemandeReservationAvant10_0_0, Ident, DureeDemande, GenreDemandeur, IdentNumeroDemandeur,
               DomaineDemande, IdentTypologie, IdentMatiere, Effectif, IdentSite, IdentCalendrier, PeriodeCalendrier,
               EtatLorsDemande, DateDemande, EtatDemande, DateReponse, IdentTraiteePar, IdentCours,
               IdentRelationCours, CommentaireDemandeur, MotifTransfert, IdentTransfererPar, IdentHistoriqueCours)
KS_TYPE_RECORD_DEFINIE(TypeNetDemandeReservationHistoriqueCours, Ident, IdentNumeroDemande, DureeDemande, IdentTypologie,
               IdentMatiere, Place)
KS_TYPE_RECORD_DEFINIE(TypeNetDemandeReservationHistoriqueCoursAvant11_0_0, Ident, DureeDemande, IdentTypologie, IdentMatiere,
               Place)
KS_TYPE_RECORD_DEFINIE(TypeNetRelationDemandeReservationDestinataire, Ident, IdentDemandeReservation, NetDestinataire)
KS_TYPE_RECORD_DEFINIE(TypeNetRelationDemandeReservationHistoriqueCoursRessource, Ident,
               IdentDemandeReservationHistoriqueCours, IdentRessource, DomaineRessource)
KS_TYPE_RECORD_DEFINIE(TypeNetRelationDemandeReservationRelationCours, Ident, IdentDemandeReservation, IdentRelationCours)
KS_TYPE_RECORD_DEFINIE(TypeNetRelationDemandeReservationSalleInitiale, Ident, IdentDemandeReservation, IdentRessource,
               DomaineRessource, EtatRessourceDemande)
KS_TYPE_RECORD_DEFINIE(TypeNetRelationDemandeReservationSousFamille, Ident, IdentDemandeReservation, IdentSousFamille)

namespace net_table_demande_reservation {

// The table of a party of kind AGenre (a stored ordinal): the resources for
// a teacher, the user copies for a user; nil for a kind out of range.
TXiClientServeur_* TableDemandeurNDR(TBaseXiKS* ABase, uint32_t AGenre) {
  // A missing base gives the same answer as an unknown kind, so callers have one case to handle: a
  // nil table, which they pass on to the reference conversion with their rule.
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

// The way back, for writing: the number in memory becomes the stored Ident. The table is chosen by
// the same function as on reading, so a teacher's number is looked up among the resources and a
// user's among the user copies, in both directions.
uint32_t PartieEnIdentNDR(TBaseXiKS* ABase, uint32_t AGenre, uint32_t ANumero, TypeRegleReference ARegle,
                          Ptr<IResultat>& AErreur, const TObject* AConvertie) {
  return NumeroEnIdent(TableDemandeurNDR(ABase, AGenre), ANumero, ARegle, AErreur, AConvertie);
}

// The ordinal a 32-bit stored kind holds: its low byte.
uint8_t OrdinalNDR(uint32_t AValeur) { return uint8_t(AValeur & 0xFF); }

// A stored kind read as its enumeration, written as its ordinal.
template <class E>
E EnumerationNDR(uint32_t AValeur) {
  // Only the low byte counts: a stored 258 (0x0102) gives the enumerator of ordinal 2. The cast
  // checks no range, so an ordinal without an enumerator is carried as it is; for a party,
  // TableDemandeurNDR then finds no table for it.
  return E(OrdinalNDR(AValeur));
}
// The inverse of EnumerationNDR, widened to the 32 bits of the stored field. Both are templates so
// that a column list can name them as its pair of conversion functions for any of the stored
// enumerations.
template <class E>
uint32_t OrdinalEcritNDR(E AValeur) {
  return uint32_t(AValeur);
}

// The SQL texts of the stored kinds.
QString DemandeurSQLNDR(uint32_t AValeur) {
  // The text is made from the enumeration and not from the raw number, so the SQL column shows the
  // same value that reading the row would give. The two functions below follow the same path.
  return DemandeurDemandeReservationEnChaine(EnumerationNDR<TypeDemandeurDemandeReservation>(AValeur));
}
QString EtatLorsDemandeSQLNDR(uint32_t AValeur) {
  return EtatLorsDemandeEnChaine(EnumerationNDR<TypeEtatLorsDemande>(AValeur));
}
QString EtatDemandeSQLNDR(uint32_t AValeur) {
  return EtatDemandeReservationEnChaine(EnumerationNDR<TypeEtatDemandeReservation>(AValeur));
}

// The requester: its kind, then the party of that kind (required).
void LireDemandeurNDR(const TContexteStockage& AContexte, const TypeNetDemandeReservation& AEnr,
                      TypeDemandeReservation& ARecord, Ptr<IResultat>& AErreur) {
  // The kind kept in the record and the kind that picks the table both come from the low byte of
  // the same stored field, so NumeroDemandeur always belongs to the table that GenreDemandeur
  // designates. Read separately, the two could disagree and the number would point into the wrong
  // table.
  ARecord.GenreDemandeur = EnumerationNDR<TypeDemandeurDemandeReservation>(AEnr.GenreDemandeur);
  ARecord.NumeroDemandeur = PartieEnNumeroNDR(AContexte.Base, OrdinalNDR(AEnr.GenreDemandeur),
                                              AEnr.IdentNumeroDemandeur, TypeRegleReference::RR_Obligatoire, AErreur,
                                              AContexte.Convertie);
}
void EcrireDemandeurNDR(const TContexteStockage& AContexte, const TypeDemandeReservation& ARecord,
                        TypeNetDemandeReservation& AEnr, Ptr<IResultat>& AErreur) {
  // The kind is written first because the next statement reads it back from AEnr to choose the
  // table. Swapped, the number would be looked up under whatever kind AEnr held before.
  AEnr.GenreDemandeur = uint32_t(ARecord.GenreDemandeur);
  AEnr.IdentNumeroDemandeur = PartieEnIdentNDR(AContexte.Base, AEnr.GenreDemandeur, ARecord.NumeroDemandeur,
                                               TypeRegleReference::RR_Obligatoire, AErreur, AContexte.Convertie);
}

// The processor: its stored kind and the party of that kind (optional);
// an older layout (read only) has no kind: a cancelled request was
// processed by its requester (required), any other by the user copy its
// record names (lenient).
void LireTraiteeParNDR(const TContexteStockage& AContexte, const TypeNetDemandeReservation& AEnr,
                       TypeDemandeReservation& ARecord, Ptr<IResultat>& AErreur) {
  // A read-only descriptor stands here for a layout below 12.0.0, whose record has no
  // GenreTraiterPar. The kind must then be worked out from the state of the request. The present
  // layout is the one that is also written, and it takes the kind from its own field.
  if (!AContexte.Descripteur->LectureSeule()) {
    ARecord.GenreTraiterPar = EnumerationNDR<TypeDemandeurDemandeReservation>(AEnr.GenreTraiterPar);
    ARecord.TraiteePar = PartieEnNumeroNDR(AContexte.Base, OrdinalNDR(AEnr.GenreTraiterPar), AEnr.IdentTraiteePar,
                                           TypeRegleReference::RR_Optionnelle, AErreur, AContexte.Convertie);
  } else if (ARecord.EtatDemande == TypeEtatDemandeReservation::tdrDemandeAnnulee) {
    // This branch relies on ARecord.EtatDemande and ARecord.GenreDemandeur being filled already.
    // In the column list of the requests both stand before the entry for the processor; moving
    // that entry up would make the test look at a state not yet read.
    ARecord.GenreTraiterPar = ARecord.GenreDemandeur;
    // The requester's Ident is converted, not IdentTraiteePar: for a cancelled request of an older
    // layout the stored processor is not consulted. With a teacher as requester, the processor
    // thus becomes that same teacher, looked up among the resources.
    ARecord.TraiteePar = PartieEnNumeroNDR(AContexte.Base, OrdinalNDR(AEnr.GenreDemandeur), AEnr.IdentNumeroDemandeur,
                                           TypeRegleReference::RR_Obligatoire, AErreur, AContexte.Convertie);
  } else {
    // Older layouts could name only a user here, so the kind is fixed and the user copies are used
    // directly. Under the lenient rule, the reading of an old request does not depend on that user
    // still being there.
    ARecord.GenreTraiterPar = TypeDemandeurDemandeReservation::ddrUtilisateur;
    ARecord.TraiteePar = IdentEnNumero(AContexte.Base ? AContexte.Base->XiCopieUtilisateur() : nullptr,
                                       AEnr.IdentTraiteePar, TypeRegleReference::RR_Tolerante, AErreur,
                                       AContexte.Convertie);
  }
}
void EcrireTraiteeParNDR(const TContexteStockage& AContexte, const TypeDemandeReservation& ARecord,
                         TypeNetDemandeReservation& AEnr, Ptr<IResultat>& AErreur) {
  // As for the requester, the kind goes first because it selects the table for the Ident on the
  // next line. There is no branch for older layouts, since those are only read.
  AEnr.GenreTraiterPar = uint32_t(ARecord.GenreTraiterPar);
  AEnr.IdentTraiteePar = PartieEnIdentNDR(AContexte.Base, AEnr.GenreTraiterPar, ARecord.TraiteePar,
                                          TypeRegleReference::RR_Optionnelle, AErreur, AContexte.Convertie);
}

// The period of an older request: among the periods of calendar
// AIdentCalendrier (lenient) in increasing article number, the last whose
// order is ARang + 1; 0 when none.
uint32_t PeriodeAncienneNDR(TBaseXiKS* ABase, uint32_t AIdentCalendrier, uint32_t ARang, Ptr<IResultat>& AErreur,
                            const TObject* AConvertie) {
  // Without a base, its periods or the calendar queries there is nothing to search, and 0 (no
  // period) is returned without adding to AErreur. The request itself is still read.
  if (!ABase || !ABase->XiPeriode() || !ABase->Requetes().Calendrier) return 0;
  const uint32_t calendrier = IdentEnNumero(ABase->XiCalendrier(), AIdentCalendrier, TypeRegleReference::RR_Tolerante,
                                            AErreur, AConvertie);
  // A calendar that was not found ends the search here, so the query below is only asked about a
  // calendar that has a number.
  if (calendrier == 0) return 0;
  uint32_t trouvee = 0;
  // The stored rank counts from 0 and Ordre from 1: rank 0 finds the period of order 1, rank 2
  // that of order 3. The sum is made in 64 bits, because in 32 bits rank 4294967295 plus 1 would
  // wrap to 0 and could match a period of order 0. There is no break, so with two periods of the
  // same order the later one in the list wins.
  for (uint32_t periode : ABase->Requetes().Calendrier->ListePeriodesDeCalendrier(calendrier))
    if (uint64_t(ABase->XiPeriode()->Lire(periode).Ordre) == uint64_t(ARang) + 1) trouvee = periode;
  return trouvee;
}

// What a request below 11.0.0 reads after the rows: its period from its
// calendar and rank, and the course history handed to the post-read action.
template <class A>
void LireDemandeAvant11NDR(const TNetXiKS& AD, const A& AAncien, TActionPostLectureMAJHistoriqueCours* AAction,
                           TypeDemandeReservation& ARecord, Ptr<IResultat>& AErreur) {
  // The result goes into the same field that newer layouts fill from IdentPeriodeCalendrier, so
  // the rest of the program sees no difference between layouts. The search uses the calendars and
  // periods as they stand at this moment, so those must already have been read.
  ARecord.NumeroPeriodeCalendrier =
      PeriodeAncienneNDR(AD.BaseXiKS(), AAncien.IdentCalendrier, AAncien.PeriodeCalendrier, AErreur, AD.TableConvertie());
  // Only the Ident is noted here. The link itself needs the number of the request, which the
  // action receives later in Executer.
  if (AAction) AAction->SetInfos(AAncien.IdentHistoriqueCours);
}

// Sets the request of history row AIdentHistorique (lenient: a history not
// kept is left) to ANumeroDemande; true when the row was found.
bool LierHistoriqueNDR(TBaseXiKS* ABase, uint32_t AIdentHistorique, uint32_t ANumeroDemande, Ptr<IResultat>& AErreur) {
  // Returning false means that the history row cannot be reached, and
  // TActionPostLectureMAJHistoriqueCours::Executer takes it as a reason to queue the link. It does
  // not mean that an update failed.
  TXiDemandeReservationHistoriqueCours* historiques = ABase ? ABase->XiDemandeReservationHistoriqueCours() : nullptr;
  if (!historiques) return false;
  // The lookup writes its errors to a result that is dropped. A history not yet read is an
  // ordinary outcome at this point and must not appear among the errors of the file; AErreur
  // receives only a failed update.
  Ptr<IResultat> ignoree;
  const uint32_t numero =
      IdentEnNumero(historiques, AIdentHistorique, TypeRegleReference::RR_Tolerante, ignoree, nullptr);
  if (numero == 0) return false;
  try {
    // The whole row is read, one field is changed and the row is written back, so the duration,
    // place, typology and subject of the history stay as they were.
    TypeDemandeReservationHistoriqueCours h = historiques->Lire(numero);
    h.NumeroDemande = ANumeroDemande;
    // Only the link changes: written as reading writes rows.
    historiques->MettreAJour(numero, h);
  } catch (const Exception& e) {
    // A failed update is recorded, and the function still returns true below: the row exists, so
    // queueing the link for a second attempt would be wrong. Reading goes on with the next
    // request.
    AjouterErreurStockee(AErreur, Nouveau<TErreur>(e.Message()).get());
  }
  return true;
}

// Equips a descriptor of an older layout so that each request it reads can be linked to its course
// history. The same descriptor is returned, which lets the instanciator end with this call.
TNetXi* AvecActionHistoriqueNDR(TNetBase* ANetBase, TNetXi* ADescripteur) {
  auto* base = dynamic_cast<TBaseXiKS*>(ANetBase->BaseXi());
  // From 11.0.0 on, the history row stores its request itself in IdentNumeroDemande and needs no
  // action. Data of 10.4.0 pass this test and get the action; data of exactly 11.0.0 do not. A nil
  // descriptor or a base of another type is handed back untouched.
  if (!ADescripteur || !base || !(ANetBase->GetVersionDonnees() < TypeVersion{11, 0, 0})) return ADescripteur;
  auto action = std::make_unique<TActionPostLectureMAJHistoriqueCours>(base);
  // The plain pointer is taken before the action is moved into the descriptor. It is needed twice
  // afterwards, by the descriptor's hook and for SetLiens, when the unique_ptr no longer holds
  // anything.
  TActionPostLectureMAJHistoriqueCours* a = action.get();
  // The descriptor's hook reaches the action through this pointer to give it the history of each
  // row. The pointer does not own: the action belongs to the descriptor from
  // AjouterActionPostLecture on, so both last equally long.
  if (auto* d = dynamic_cast<TNetDemandeReservationAvant11_0_0*>(ADescripteur)) d->ActionHistorique = a;
  else if (auto* d = dynamic_cast<TNetDemandeReservationAvant10_0_0*>(ADescripteur)) d->ActionHistorique = a;
  ADescripteur->AjouterActionPostLecture(std::move(action));
  // The converter holds the links that cannot be set while rows are still being read. It is handed
  // over to the dictionary and then fetched back by its name, which gives the action a pointer to
  // the object the dictionary actually holds. Without a dictionary, the action can only link
  // histories that are already present.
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
  // Runs once the file is read, when requests and histories are both in place whatever their order
  // in the file. Leaving here for want of a base or table keeps the queue as it is.
  TXiDemandeReservation* demandes = FBase ? FBase->XiDemandeReservation() : nullptr;
  if (!demandes) return;
  for (const auto& [historique, demande] : FEnAttente) {
    // The queue holds Idents on both sides, so the request is turned into its number only now.
    // LierHistoriqueNDR does the same for the history.
    const uint32_t numero = demandes->NumeroDepuisIdent(demande);
    if (numero == 0) continue;  // the request was not kept
    // The result is not looked at: a history still missing after the whole file was read will not
    // come any more, and its link is simply dropped.
    LierHistoriqueNDR(FBase, historique, numero, AErreur);
  }
  // Emptied so that a second call would not apply the same links again.
  FEnAttente.clear();
}

// 0 stands for "no history". Starting from it makes Executer do nothing until SetInfos has given
// an Ident.
void TActionPostLectureMAJHistoriqueCours::Init() {
  TActionPostLectureArticleKS::Init();
  FIdentHistoriqueCours = 0;
}

// Called from the hook of each older request that is read. Activer must follow the assignment of
// the Ident, which Executer will use for that same request; a later call replaces the Ident of the
// previous row.
void TActionPostLectureMAJHistoriqueCours::SetInfos(uint32_t AIdentHistoriqueCours) {
  FIdentHistoriqueCours = AIdentHistoriqueCours;
  Activer();
}

// ANumero is the number of the request just read. The link is tried at once, and only if the
// history cannot be found is it queued. For example, a request naming history 40 is linked
// directly if the histories came first in the file, and otherwise waits in FLiens.
void TActionPostLectureMAJHistoriqueCours::Executer(uint32_t ANumero, Ptr<IResultat>& AErreur) {
  if (FIdentHistoriqueCours == 0) return;
  TBaseXiKS* base = BaseXiKS();
  if (LierHistoriqueNDR(base, FIdentHistoriqueCours, ANumero, AErreur)) return;
  // The history is not read yet (the file's order): linked once the whole file is read.
  TXiDemandeReservation* demandes = base ? base->XiDemandeReservation() : nullptr;
  // The request is queued by its Ident, not by ANumero, because TraiterPostLecture passes it to
  // NumeroDepuisIdent. Storing the number here would make that search look for the wrong thing.
  if (FLiens && demandes) FLiens->Attendre(FIdentHistoriqueCours, demandes->IdentDepuisNumero(ANumero));
}

// --- requests ------------------------------------------------------------------------------

const auto& TNetDemandeReservation::Colonnes() {
  using N = TypeNetDemandeReservation;
  using X = TypeDemandeReservation;
  using enum TypeRegleReference;
  // Built once, at the first call. The order of the entries matters: the requester and EtatDemande
  // come before the processor, whose reading depends on them for older layouts. The requester and
  // processor are each converted as a pair by a Ligne entry; the Calculee and ColonneSeule entries
  // beside them name no record field and only describe the SQL columns.
  static const auto colonnes = ColonnesStockees<X, N>(
      TableSQL("KAL_DEMANDERESERVATION")
          .Cles("FK_DEMANDERESERVATIONSITE, FK_DEMANDERESERVATIONCOURS, FK_DEMANDERESERVTRAITEEPAR, "
                "FK_DEMANDERESERVTRANSFERPAR, FK_DEMANDERESERVPERIODE"),
      Vide(), Ident<&N::Ident, &X::Ident>("PK_KAL_DEMANDERESERVATION"),
      Ligne<&LireDemandeurNDR, &EcrireDemandeurNDR, &N::GenreDemandeur>(),
      Calculee<&N::GenreDemandeur, &DemandeurSQLNDR>(SqlTexte("GENREDEMANDEUR", 50)),
      // The requester is by its kind: no foreign key.
      ColonneSeule<&N::IdentNumeroDemandeur>(SqlReference("IDENTRESSOURCEDEMANDEUR", NonNul)),
      Copie<&N::DomaineDemande, &X::DomaineDemande>(SqlDomaine("DOMAINEDEMANDE")),
      Copie<&N::Effectif, &X::Effectif>(SqlCardinal("EFFECTIF")),
      Reference<&N::IdentSite, &X::NumeroSite, &TBaseXiKS::XiSite>(RR_Optionnelle, RR_Optionnelle,
                                                                  SqlReference("IDENTSITE"),
                                                                  Cle("FK_DEMANDERESERVATIONSITE", "TXiSite")),
      Reference<&N::IdentPeriodeCalendrier, &X::NumeroPeriodeCalendrier, &TBaseXiKS::XiPeriode>(
          RR_Optionnelle, RR_Optionnelle, SqlReference("IDENTPERIODECALENDRIER"),
          Cle("FK_DEMANDERESERVPERIODE", "TXiPeriode")),
      Conversion<&N::EtatLorsDemande, &X::EtatLorsDemande, &EnumerationNDR<TypeEtatLorsDemande>,
                 &OrdinalEcritNDR<TypeEtatLorsDemande>>(SqlTexte("ETATLORSDEMANDE", 50, &EtatLorsDemandeSQLNDR)),
      Copie<&N::DateDemande, &X::DateDemande>(SqlDate("DATEDEMANDE")),
      Conversion<&N::EtatDemande, &X::EtatDemande, &EnumerationNDR<TypeEtatDemandeReservation>,
                 &OrdinalEcritNDR<TypeEtatDemandeReservation>>(SqlTexte("ETATDEMANDE", 50, &EtatDemandeSQLNDR)),
      Copie<&N::DateReponse, &X::DateReponse>(SqlDate("DATEREPONSE")),
      Ligne<&LireTraiteeParNDR, &EcrireTraiteeParNDR>(),
      // The processor's kind, under the column name the export has always used.
      Calculee<&N::GenreTraiterPar, &DemandeurSQLNDR>(SqlTexte("GENRETRANSFERERPAR", 50)),
      ColonneSeule<&N::IdentTraiteePar>(SqlReference("IDENTTRAITEEPAR"),
                                        Cle("FK_DEMANDERESERVTRAITEEPAR", "TXiCopieUtilisateur")),
      Reference<&N::IdentCours, &X::NumeroCours, &TBaseXiKS::XiCours>(RR_Optionnelle, RR_Optionnelle,
                                                                     SqlReference("IDENTCOURS"),
                                                                     Cle("FK_DEMANDERESERVATIONCOURS", "TXiCours")),
      Copie<&N::CommentaireDemandeur, &X::CommentaireDemandeur>(SqlTexte("COMMENTAIREDEMANDEUR", 255)),
      Copie<&N::MotifTransfert, &X::MotifTransfert>(SqlTexte("MOTIFTRANSFERT", 255)),
      Reference<&N::IdentTransfererPar, &X::TransfererPar, &TBaseXiKS::XiCopieUtilisateur>(
          RR_Tolerante, RR_Optionnelle, SqlReference("IDENTTRANSFERERPAR"),
          Cle("FK_DEMANDERESERVTRANSFERPAR", "TXiCopieUtilisateur")));
  return colonnes;
}
// Colonnes has a deduced return type, so it cannot be used before its body has been seen. The
// instantiation must therefore stay below that definition; the same holds for the other tables of
// this file.
template class TNetXiKSColonnes<TNetDemandeReservation, TypeDemandeReservation, TypeNetDemandeReservation>;
// This layout differs from the present one only by the lack of GenreTraiterPar. LireTraiteeParNDR
// works that out, so no hook after reading is needed here.
template class TNetXiKSAncien<TNetDemandeReservationAvant12_0_0, TNetDemandeReservation,
                              TypeNetDemandeReservationAvant12_0_0>;

// Below 11.0.0 the period was stored as a calendar and a rank, and the history as an Ident on the
// request. Neither has a field in the present stored record, which is why the hook works from
// AAncien and leaves the converted record unnamed.
void TNetDemandeReservationAvant11_0_0::ApresLectureArticle(const TypeNetDemandeReservationAvant11_0_0& AAncien,
                                                            const TypeNetDemandeReservation&,
                                                            TypeDemandeReservation& ARecord, Ptr<IResultat>& AErreur) {
  LireDemandeAvant11NDR(*this, AAncien, ActionHistorique, ARecord, AErreur);
}
template class TNetXiKSAncien<TNetDemandeReservationAvant11_0_0, TNetDemandeReservation,
                              TypeNetDemandeReservationAvant11_0_0>;

// Shares its work with the 11.0.0 layout, since both old records name the calendar, rank and
// history alike. What this layout holds beyond that one (DureeDemande, IdentTypologie,
// IdentMatiere, IdentRelationCours) is not taken up by this hook.
void TNetDemandeReservationAvant10_0_0::ApresLectureArticle(const TypeNetDemandeReservationAvant10_0_0& AAncien,
                                                            const TypeNetDemandeReservation&,
                                                            TypeDemandeReservation& ARecord, Ptr<IResultat>& AErreur) {
  LireDemandeAvant11NDR(*this, AAncien, ActionHistorique, ARecord, AErreur);
}
template class TNetXiKSAncien<TNetDemandeReservationAvant10_0_0, TNetDemandeReservation,
                              TypeNetDemandeReservationAvant10_0_0>;

// --- course histories ----------------------------------------------------------------------

void ReplacerHistoriqueCoursKS(TBaseXiKS* ABase, TypeDemandeReservationHistoriqueCours& ARecord) {
  TGestionConversionGrilleHoraire* conversion = ABase ? ConversionGrille(ABase) : nullptr;
  ITempsGrille* temps = ABase ? ABase->ParametresTemps() : nullptr;
  // Without a grid conversion, or without the time parameters of the base, the duration and place
  // are kept exactly as stored.
  if (!conversion || !temps) return;
  // 1. The duration in the new grid (a damaged stored grid leaves it as it is).
  const int64_t anciennesPlacesParHeure = conversion->PlacesParHeureAConvertir();
  // The product is made in 64 bits and before the division, so precision is lost only once and
  // large values do not overflow on the way. A duration of 6 at 4 places per hour becomes 12 * 6 /
  // 4 = 18 in a grid of 12 per hour; a duration of 3 going from 4 to 2 per hour gives 2 * 3 / 4 =
  // 1, rounded down. The test above also keeps a zero out of the divisor.
  if (anciennesPlacesParHeure > 0)
    ARecord.DureeDemande = int32_t(int64_t(temps->GetPlacesParHeure()) * ARecord.DureeDemande / anciennesPlacesParHeure);
  // 2. The place: none stays none; one the new grid cannot hold becomes none.
  const int32_t aucune = TXiDemandeReservationHistoriqueCours::PlaceIndefinie();
  // Tested only after the duration was converted: a history without a place still gets its
  // duration in the new grid. Passing the "none" value to ConvertirPlace would treat it as a real
  // position.
  if (ARecord.Place == aucune) return;
  int32_t nouvelle = 0;
  // The conversion is given the duration already expressed in the new grid, which is why step 1
  // must come first. The value in nouvelle is used only when the call reports success.
  ARecord.Place = conversion->ConvertirPlace(ARecord.Place, ARecord.DureeDemande, nouvelle) ? nouvelle : aucune;
}

const auto& TNetDemandeReservationHistoriqueCours::Colonnes() {
  using N = TypeNetDemandeReservationHistoriqueCours;
  using X = TypeDemandeReservationHistoriqueCours;
  using enum TypeRegleReference;
  // The request is an optional reference because a history may have none, as is the case for older
  // rows until they are linked. DureeDemande and Place are copied as stored, in the units of the
  // file's grid, and are only converted by the hook after reading.
  static const auto colonnes = ColonnesStockees<X, N>(
      TableSQL("KAL_DEMANDERESERVATIONHISCOURS"), Ident<&N::Ident, &X::Ident>("PK_KAL_DEMANDERESERVATIONHIS"),
      Reference<&N::IdentNumeroDemande, &X::NumeroDemande, &TBaseXiKS::XiDemandeReservation>(
          RR_Optionnelle, RR_Optionnelle, SqlReference("IDENTDEMANDE"),
          Cle("FK_DEMANDEHISTORIQUEDEMA", "TXiDemandeReservation")),
      Copie<&N::DureeDemande, &X::DureeDemande>(SqlEntier("DUREEDEMANDE")),
      Reference<&N::IdentTypologie, &X::NumeroTypologie, &TBaseXiKS::XiTypologieCours>(
          RR_Optionnelle, RR_Optionnelle, SqlReference("IDENTTYPOLOGIE"),
          Cle("FK_DEMANDEHISTORIQUETYPO", "TXiTypologieCours")),
      Reference<&N::IdentMatiere, &X::NumeroMatiere, &TBaseXiKS::XiMatiere>(
          RR_Optionnelle, RR_Optionnelle, SqlReference("IDENTMATIERE"),
          Cle("FK_DEMANDEHISTORIQUEMATIERE", "TXiMatiere")),
      Copie<&N::Place, &X::Place>(SqlEntier("PLACE")));
  return colonnes;
}
template class TNetXiKSColonnes<TNetDemandeReservationHistoriqueCours, TypeDemandeReservationHistoriqueCours,
                                TypeNetDemandeReservationHistoriqueCours>;

// The conversion needs both the place and the duration, so it waits until all columns of the row
// have been read. It must run once per row: a second pass would scale the duration again.
void TNetDemandeReservationHistoriqueCours::ApresLectureArticle(const TypeNetDemandeReservationHistoriqueCours&,
                                                                TypeDemandeReservationHistoriqueCours& ARecord,
                                                                Ptr<IResultat>&) {
  ReplacerHistoriqueCoursKS(BaseXiKS(), ARecord);
}

void TNetDemandeReservationHistoriqueCoursAvant11_0_0::ApresLectureArticle(
    const TypeNetDemandeReservationHistoriqueCoursAvant11_0_0&, const TypeNetDemandeReservationHistoriqueCours&,
    TypeDemandeReservationHistoriqueCours& ARecord, Ptr<IResultat>&) {
  // This layout has no IdentNumeroDemande, so the row starts without a request. The number is
  // filled in later from the request's side, either by TActionPostLectureMAJHistoriqueCours or, if
  // the request was read first, by TLienHistoriqueCoursDemandeReservation.
  ARecord.NumeroDemande = 0;
  ReplacerHistoriqueCoursKS(BaseXiKS(), ARecord);
}
template class TNetXiKSAncien<TNetDemandeReservationHistoriqueCoursAvant11_0_0, TNetDemandeReservationHistoriqueCours,
                              TypeNetDemandeReservationHistoriqueCoursAvant11_0_0>;

// --- addressees ----------------------------------------------------------------------------

const auto& TNetRelationDemandeReservationDestinataire::Colonnes() {
  using N = TypeNetRelationDemandeReservationDestinataire;
  using X = TypeRelationDemandeReservationDestinataire;
  using enum TypeRegleReference;
  // The addressee is one stored field holding a kind and an Ident. The Administre entry converts
  // it as a whole for the record, while the three Calculee entries only spread it over SQL
  // columns, so that users and groups can each have their own foreign key.
  static const auto colonnes = ColonnesStockees<X, N>(
      TableSQL("KAL_REL_DEMANDERESDESTIN"), Ident<&N::Ident, &X::Ident>("PK_KAL_DEMANDERESDESTIN"),
      Reference<&N::IdentDemandeReservation, &X::NumeroDemandeReservation, &TBaseXiKS::XiDemandeReservation>(
          RR_Obligatoire, RR_Obligatoire, SqlReference("IDENTDEMANDERESERVATION", NonNul),
          Cle("FK_DEMANDERESDESTINDEMANDERES", "TXiDemandeReservation")),
      Administre<&N::NetDestinataire, &X::Destinataire>(),
      Calculee<&N::NetDestinataire, &GenreAdministreSQL>(SqlTexte("GENREDESTINATAIRE", 25, NonNul)),
      // The Ident in the column of its kind, the other left empty.
      Calculee<&N::NetDestinataire, &IdentUtilisateurSQL>(SqlReference("IDENTUTILISATEUR"),
                                                          Cle("FK_DEMANDERESDESTIN_USER", "TXiCopieUtilisateur")),
      Calculee<&N::NetDestinataire, &IdentGroupeSQL>(SqlReference("IDENTGROUPE"),
                                                     Cle("FK_DEMANDERESDESTIN_GRPUSER", "TXiCopieGroupeUtilisateur")));
  return colonnes;
}
template class TNetXiKSColonnes<TNetRelationDemandeReservationDestinataire, TypeRelationDemandeReservationDestinataire,
                                TypeNetRelationDemandeReservationDestinataire>;

// For data below 10.0.1, removes a user's own row when the same request is also addressed to the
// group of that user. If request 5 goes to user 12 and to group 3, and user 12 is in group 3, the
// row of user 12 is removed and that of the group stays. If request 5 does not name group 3, the
// row of user 12 is kept.
void TConvertisseurDroitsAccesDemandeAvant10_0_1::TraiterPostLecture(Ptr<IResultat>& AErreur) {
  TXiRelationDemandeReservationDestinataire* destinataires =
      FBase ? FBase->XiRelationDemandeReservationDestinataire() : nullptr;
  TXiCopieUtilisateur* copies = FBase ? FBase->XiCopieUtilisateur() : nullptr;
  if (!destinataires || !copies) return;
  // The numbers first: rows are removed along the way.
  TCardinalDynArray numeros;
  for (uint32_t numero : destinataires->Numeros()) numeros.push_back(numero);
  for (uint32_t numero : numeros) {
    // The numbers were copied before the first removal, so each is checked again before it is
    // read.
    if (!destinataires->ArticleExiste(numero)) continue;
    const TypeRelationDemandeReservationDestinataire r = destinataires->Lire(numero);
    // Rows addressed to a group are never removed here, and neither is the row of a user whose
    // copy cannot be found, since the group of that user is then unknown.
    if (r.Destinataire.Genre != TypeGenreAdministre::User || !copies->ArticleExiste(r.Destinataire.NumeroAdministre))
      continue;
    const uint32_t groupe = copies->Lire(r.Destinataire.NumeroAdministre).NoCopieGroupe;
    // 0 means that the user belongs to no group, so nothing else can reach the user and the row
    // must stay.
    if (groupe == 0) continue;
    const TypeAdministre parGroupe{TypeGenreAdministre::Grp, groupe};
    // The search is limited to the request of the row at hand: the same group addressed by another
    // request does not count. 0 means that there is no such row.
    if (destinataires->NumeroParDemandeEtDestinataire(r.NumeroDemandeReservation, parGroupe) == 0) continue;
    try {
      // The group already reaches the user: the user's own row goes.
      destinataires->Supprimer(numero);
    } catch (const Exception& e) {
      // A removal that fails is recorded and the loop goes on, so one row does not stop the
      // treatment of the others.
      AjouterErreurStockee(AErreur, Nouveau<TErreur>(e.Message()).get());
    }
  }
}

// --- resources of a course history ---------------------------------------------------------

const auto& TNetRelationDemandeReservationHistoriqueCoursRessource::Colonnes() {
  using N = TypeNetRelationDemandeReservationHistoriqueCoursRessource;
  using X = TypeRelationDemandeReservationHistoriqueCoursRessource;
  using enum TypeRegleReference;
  // Both references are required and their columns are not null: a row has a meaning only as the
  // tie between a history and a resource. The history is found among the histories, not the
  // requests, so these rows depend on that table being read.
  static const auto colonnes = ColonnesStockees<X, N>(
      TableSQL("KAL_REL_DEMANDERESHISTCOURSRES"), Ident<&N::Ident, &X::Ident>("PK_KAL_REL_DEMRESHISTO"),
      Reference<&N::IdentDemandeReservationHistoriqueCours, &X::NumeroDemandeReservationHistoriqueCours,
                &TBaseXiKS::XiDemandeReservationHistoriqueCours>(
          RR_Obligatoire, RR_Obligatoire, SqlReference("IDENTDEMANDERESHISTOCOURS", NonNul),
          Cle("FK_REL_DEMRESHISTOHISTO", "TXiDemandeReservationHistoriqueCours")),
      Reference<&N::IdentRessource, &X::NumeroRessource, &TBaseXiKS::XiRessource>(
          RR_Obligatoire, RR_Obligatoire, SqlReference("IDENTRESSOURCE", NonNul),
          Cle("FK_REL_DEMRESHISTORESS", "TXiRessource")),
      Copie<&N::DomaineRessource, &X::DomaineRessource>(SqlDomaine("DOMAINERESSOURCE")));
  return colonnes;
}
template class TNetXiKSColonnes<TNetRelationDemandeReservationHistoriqueCoursRessource,
                                TypeRelationDemandeReservationHistoriqueCoursRessource,
                                TypeNetRelationDemandeReservationHistoriqueCoursRessource>;

// --- participations produced by a request --------------------------------------------------

const auto& TNetRelationDemandeReservationRelationCours::Colonnes() {
  using N = TypeNetRelationDemandeReservationRelationCours;
  using X = TypeRelationDemandeReservationRelationCours;
  using enum TypeRegleReference;
  // The row carries nothing but its two required references, one to the request and one to the
  // participation. With either missing, nothing would be left to keep.
  static const auto colonnes = ColonnesStockees<X, N>(
      TableSQL("KAL_REL_DEMRESERVRELCOURS"), Ident<&N::Ident, &X::Ident>("PK_KALREL_DEMRESRELCOURS"),
      Reference<&N::IdentDemandeReservation, &X::NumeroDemandeReservation, &TBaseXiKS::XiDemandeReservation>(
          RR_Obligatoire, RR_Obligatoire, SqlReference("IDENTDEMANDERESERVATION", NonNul),
          Cle("FK_REL_DEMRESDEMANDE", "TXiDemandeReservation")),
      Reference<&N::IdentRelationCours, &X::NumeroRelationCours, &TBaseXiKS::XiRelationCours>(
          RR_Obligatoire, RR_Obligatoire, SqlReference("IDENTRELATIONCOURS", NonNul),
          Cle("FK_REL_DEMRESRELATIONCOURS", "TXiRelationCours")));
  return colonnes;
}
template class TNetXiKSColonnes<TNetRelationDemandeReservationRelationCours, TypeRelationDemandeReservationRelationCours,
                                TypeNetRelationDemandeReservationRelationCours>;

// --- rooms first proposed ------------------------------------------------------------------

const auto& TNetRelationDemandeReservationSalleInitiale::Colonnes() {
  using N = TypeNetRelationDemandeReservationSalleInitiale;
  using X = TypeRelationDemandeReservationSalleInitiale;
  using enum TypeRegleReference;
  // The stored week set is not carried: ignored on reading, written empty.
  static const auto colonnes = ColonnesStockees<X, N>(
      TableSQL("KAL_REL_DEMANDERESSALLEINITIAL"), Ident<&N::Ident, &X::Ident>("PK_KAL_DEMANDERESERVATIONRESS"),
      Reference<&N::IdentDemandeReservation, &X::NumeroDemandeReservation, &TBaseXiKS::XiDemandeReservation>(
          RR_Obligatoire, RR_Obligatoire, SqlReference("IDENTDEMANDERESERVATION", NonNul),
          Cle("FK_DEMANDERESRESSEDEMANDERES", "TXiDemandeReservation")),
      Reference<&N::IdentRessource, &X::NumeroRessource, &TBaseXiKS::XiRessource>(
          RR_Obligatoire, RR_Obligatoire, SqlReference("IDENTRESSOURCE", NonNul),
          Cle("FK_DEMANDERESERVATIONRESSRESS", "TXiRessource")),
      Copie<&N::EtatRessourceDemande, &X::EtatRessourceDemande>(
          SqlTexte("ETATRESSOURCEDEMANDE", 50, &EtatRessourceDemandeEnChaine)));
  return colonnes;
}
template class TNetXiKSColonnes<TNetRelationDemandeReservationSalleInitiale, TypeRelationDemandeReservationSalleInitiale,
                                TypeNetRelationDemandeReservationSalleInitiale>;

// --- sub-families asked for ----------------------------------------------------------------

const auto& TNetRelationDemandeReservationSousFamille::Colonnes() {
  using N = TypeNetRelationDemandeReservationSousFamille;
  using X = TypeRelationDemandeReservationSousFamille;
  using enum TypeRegleReference;
  // The index starts with the request, so it serves a search for all sub-families of one request
  // as well as one for an exact pair.
  static const auto colonnes = ColonnesStockees<X, N>(
      TableSQL("KAL_REL_DEMANDERESSOUSFAMILLE")
          .Index("IX_KAL_DEMRESFAMILLE", "IDENTDEMANDERESERVATION, IDENTSOUSFAMILLE"),
      Ident<&N::Ident, &X::Ident>("PK_KAL_DEMRESFAMILLE"),
      Reference<&N::IdentDemandeReservation, &X::NumeroDemandeReservation, &TBaseXiKS::XiDemandeReservation>(
          RR_Obligatoire, RR_Obligatoire, SqlReference("IDENTDEMANDERESERVATION", NonNul),
          Cle("FK_DEMRESFAMILLEDEMRES", "TXiDemandeReservation")),
      Reference<&N::IdentSousFamille, &X::NumeroSousFamille, &TBaseXiKS::XiSousFamille>(
          RR_Obligatoire, RR_Obligatoire, SqlReference("IDENTSOUSFAMILLE", NonNul),
          Cle("FK_DEMRESFAMILLESOUSFAMILLE", "TXiSousFamille")));
  return colonnes;
}
template class TNetXiKSColonnes<TNetRelationDemandeReservationSousFamille, TypeRelationDemandeReservationSousFamille,
                                TypeNetRelationDemandeReservationSousFamille>;

// --- instanciators -------------------------------------------------------------------------

// The descriptor of the file's layout; below 11.0.0 its post-read action,
// and with a converters' dictionary the converter of the history links.
TNetXi* TInstanciateurDemandeReservation::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  TNetXi* descripteur = InstancierTableKS<TInstanciateurDemandeReservation, TNetDemandeReservation>(ANetBase, ALigne);
  // A nil descriptor passes through this call unchanged, so no test is needed before it.
  return AvecActionHistoriqueNDR(ANetBase, descripteur);
}

// Nothing is attached for older histories: their link to the request is made from the request's
// side, and the grid conversion is done by the hooks of the descriptors themselves.
TNetXi* TInstanciateurDemandeReservationHistoriqueCours::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurDemandeReservationHistoriqueCours, TNetDemandeReservationHistoriqueCours>(
      ANetBase, ALigne);
}

// Below 10.0.1, with a converters' dictionary, its converter too.
TNetXi* TInstanciateurRelationDemandeReservationDestinataire::Instancier(TNetBase* ANetBase,
                                                                         const TLigneTableKS& ALigne) {
  TNetXi* descripteur = InstancierTableKS<TInstanciateurRelationDemandeReservationDestinataire,
                                          TNetRelationDemandeReservationDestinataire>(ANetBase, ALigne);
  TDictionnaireConvertisseurs* convertisseurs = ANetBase->Convertisseurs();
  // Data of 10.0.1 and later are left alone, so a user addressed both directly and through a group
  // keeps both rows there. If the base is not a TBaseXiKS the cast gives nil, and
  // TraiterPostLecture then leaves at once.
  if (convertisseurs && ANetBase->GetVersionDonnees() < TypeVersion{10, 0, 1})
    convertisseurs->AjouterConvertisseur(
        TConvertisseurDroitsAccesDemandeAvant10_0_1::Nom(),
        NouveauDetenu<TConvertisseurDroitsAccesDemandeAvant10_0_1>(dynamic_cast<TBaseXiKS*>(ANetBase->BaseXi())));
  return descripteur;
}

// This table and the three below need neither an action nor a converter after reading, so their
// instanciators only return the descriptor.
TNetXi* TInstanciateurRelationDemandeReservationHistoriqueCoursRessource::Instancier(TNetBase* ANetBase,
                                                                                     const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurRelationDemandeReservationHistoriqueCoursRessource,
                           TNetRelationDemandeReservationHistoriqueCoursRessource>(ANetBase, ALigne);
}

TNetXi* TInstanciateurRelationDemandeReservationRelationCours::Instancier(TNetBase* ANetBase,
                                                                          const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurRelationDemandeReservationRelationCours,
                           TNetRelationDemandeReservationRelationCours>(ANetBase, ALigne);
}

TNetXi* TInstanciateurRelationDemandeReservationSalleInitiale::Instancier(TNetBase* ANetBase,
                                                                          const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurRelationDemandeReservationSalleInitiale,
                           TNetRelationDemandeReservationSalleInitiale>(ANetBase, ALigne);
}

TNetXi* TInstanciateurRelationDemandeReservationSousFamille::Instancier(TNetBase* ANetBase,
                                                                        const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurRelationDemandeReservationSousFamille,
                           TNetRelationDemandeReservationSousFamille>(ANetBase, ALigne);
}

KS_CLASSE_DEFINIE(TLienHistoriqueCoursDemandeReservation)
KS_CLASSE_DEFINIE(TActionPostLectureMAJHistoriqueCours)
KS_CLASSE_DEFINIE(TConvertisseurDroitsAccesDemandeAvant10_0_1)

}  // namespace ks
