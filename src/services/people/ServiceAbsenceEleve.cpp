/*
 * Keeps students' absences as inclusive spans of grid places, and merges, trims or splits rows
 * when a span is added, removed, settled differently or given another reason. Those four
 * operations run their checks, then hand the span to a TFusionAbsences, which walks the student's
 * rows in order of their end, collects the changes and applies them after the walk. Edits of
 * letter or SMS models and of counters rewrite one row in place through Modifier. The table forms
 * repeat the single form for the numbers given, through ExecuterOperationTableau.
 */
#include "services/people/ServiceAbsenceEleve.h"

#include <utility>
#include <vector>

#include "core/types/TypeInfo.h"
#include "database/distant/ResultatsTableau.h"
#include "database/resultats/ResultatsOperations.h"
#include "database/services/ServiceBase.h"
#include "model/base/BaseXiKS.h"
#include "model/parametres/TempsGrille.h"
#include "model/services/ProxiesServicesLocauxKS.h"
#include "model/sql/TextesCours.h"
#include "model/tables/TableCP_LettreType.h"
#include "model/tables/TableCP_SMSType.h"
#include "model/tables/TableKS_AbsenceEleve.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_MotifAbsence.h"
#include "model/tables/TableKS_RelationEleveResponsable.h"
#include "model/tables/TableKS_Responsable.h"

namespace ks {

namespace {

using LP = TypeLiaisonParametre;
using TL = TypeTableLiaison;

// Ties a method and one of its number parameters, both by name, to the table the number refers to.
// A row without a third member leaves the table to the default of TypeLiaisonParametre. The names
// are plain strings that the compiler does not check, so a renamed method or parameter must be
// changed here too, including those that KS_MODELE_ABSENCE builds. The constructor hands this
// array to the base class and LiaisonsDeclarees exposes the same one.
constexpr LP LiaisonsAbsenceEleve[] = {
    {"AjouterPeriode", "ANumeroEleve", TL::Eleve},
    {"AjouterPeriode", "ANumeroMotif", TL::MotifAbsence},
    {"SupprimerPeriode", "ANumeroEleve", TL::Eleve},
    {"ModifierReglement", "ANumeroAbsenceEleve"},
    {"ModifierReglementTableau", "ATableauAbsences.Elements"},
    {"ModifierMotif", "ANumeroAbsenceEleve"},
    {"ModifierMotif", "ANumeroMotifAbsence", TL::MotifAbsence},
    {"ModifierMotifAbsenceTableau", "ATableauAbsences.Elements"},
    {"ModifierMotifAbsenceTableau", "ANumeroMotifAbsence", TL::MotifAbsence},
    {"ModifierLettreTypeEleve", "ANumeroAbsenceEleve"},
    {"ModifierLettreTypeEleve", "ANumeroLettreTypeEleve", TL::LettreType},
    {"ModifierLettreTypeEleveTableau", "ATableauAbsences.Elements"},
    {"ModifierLettreTypeEleveTableau", "ANumeroLettreTypeEleve", TL::LettreType},
    {"ModifierLettreTypeResponsable", "ANumeroAbsenceEleve"},
    {"ModifierLettreTypeResponsable", "ANumeroLettreTypeResponsable", TL::LettreType},
    {"ModifierLettreTypeResponsableTableau", "ATableauAbsences.Elements"},
    {"ModifierLettreTypeResponsableTableau", "ANumeroLettreTypeResponsable", TL::LettreType},
    {"ModifierLettreTypeTuteur", "ANumeroAbsenceEleve"},
    {"ModifierLettreTypeTuteur", "ANumeroLettreTypeTuteur", TL::LettreType},
    {"ModifierLettreTypeTuteurTableau", "ATableauAbsences.Elements"},
    {"ModifierLettreTypeTuteurTableau", "ANumeroLettreTypeTuteur", TL::LettreType},
    {"ModifierLettreTypeMaitreDeStage", "ANumeroAbsenceEleve"},
    {"ModifierLettreTypeMaitreDeStage", "ANumeroLettreTypeMaitreDeStage", TL::LettreType},
    {"ModifierLettreTypeMaitreDeStageTableau", "ATableauAbsences.Elements"},
    {"ModifierLettreTypeMaitreDeStageTableau", "ANumeroLettreTypeMaitreDeStage", TL::LettreType},
    {"ModifierLettreTypeResponsableDeStage", "ANumeroAbsenceEleve"},
    {"ModifierLettreTypeResponsableDeStage", "ANumeroLettreTypeResponsableDeStage", TL::LettreType},
    {"ModifierLettreTypeResponsableDeStageTableau", "ATableauAbsences.Elements"},
    {"ModifierLettreTypeResponsableDeStageTableau", "ANumeroLettreTypeResponsableDeStage", TL::LettreType},
    {"ModifierSMSTypeEleve", "ANumeroAbsenceEleve"},
    {"ModifierSMSTypeEleve", "ANumeroSMSTypeEleve", TL::SMSType},
    {"ModifierSMSTypeEleveTableau", "ATableauAbsences.Elements"},
    {"ModifierSMSTypeEleveTableau", "ANumeroSMSTypeEleve", TL::SMSType},
    {"ModifierSMSTypeResponsable", "ANumeroAbsenceEleve"},
    {"ModifierSMSTypeResponsable", "ANumeroSMSTypeResponsable", TL::SMSType},
    {"ModifierSMSTypeResponsableTableau", "ATableauAbsences.Elements"},
    {"ModifierSMSTypeResponsableTableau", "ANumeroSMSTypeResponsable", TL::SMSType},
    {"ModifierCompteurLettresEnvoyees", "ANumeroAbsenceEleve"},
    {"ModifierCompteurSMSEnvoyes", "ANumeroAbsenceEleve"},
    {"Supprimer", "ANumeroAbsenceEleve"},
    {"SupprimerTableau", "ATableauAbsences.Elements"},
};

// Last week a span may touch, inclusive: ControlerIntervalle accepts weeks 1 to 52, so week 0 is
// free to stand for the point before the grid.
constexpr uint32_t cDerniereSemaine = 52;

// A point of the grid: a week and a place, ordered by week then place.
struct TPoint {
  // Counted from 1 in a valid span, while Place counts from 0. Being unsigned, it must not be
  // decreased below 0.
  uint32_t Semaine = 0;
  int32_t Place = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
  // The week decides first: {3, 9} comes before {4, 0} although its place is larger.
  friend bool operator<(const TPoint& A, const TPoint& B) {
    return A.Semaine < B.Semaine || (A.Semaine == B.Semaine && A.Place < B.Place);
  }
  friend bool operator<=(const TPoint& A, const TPoint& B) { return !(B < A); }
};

// Both ends of an absence belong to it: one that starts and ends at {3, 4} covers one place, not
// none.
TPoint DebutDe(const TypeAbsenceEleve& A) { return {A.SemaineDebut, A.PlaceDebut}; }
TPoint FinDe(const TypeAbsenceEleve& A) { return {A.SemaineFin, A.PlaceFin}; }

// Shared refusal for a span outside the grid and for an unusable kind of modifier. It is declared
// [[noreturn]], so callers carry on below it as if the check had passed.
[[noreturn]] void LeverContexteAbsence() { Nouveau<TResultatBaseContexteIncorrect>()->CreerException()->Declencher(); }

// One merge of a span with a student's absences (see the header).
class TFusionAbsences {
 public:
  // Meant for a single call of Fusionner: the totals and models gathered are not reset, so a
  // second merge on the same object would inherit those of the first. The callers here build a
  // temporary each time. APlacesParSemaine must come from ControlerIntervalle, which lets no span
  // through when it is 0.
  TFusionAbsences(TServiceAbsenceEleve& AService, int32_t APlacesParSemaine)
      : FService(AService), FAbsences(*AService.Absences()), FPlaces(APlacesParSemaine) {}

  void Fusionner(uint32_t AEleve, TPoint ADebut, TPoint AFin, bool ARetrait, bool AReglee, uint32_t AMotif,
                 const TypeModifiant& AModifiant, uint32_t AReajoutee);

 private:
  // Moves to the next place, passing to the following week after the last one: with 10 places, {3,
  // 9} gives {4, 0}. From the very end of the grid it gives {53, 0}, which serves only for
  // comparisons.
  TPoint Suivant(TPoint A) const {
    return A.Place + 1 < FPlaces ? TPoint{A.Semaine, A.Place + 1} : TPoint{A.Semaine + 1, 0};
  }
  // With 10 places, {4, 0} gives {3, 9}. From {1, 0} it gives {0, 9}, outside the grid but still
  // ordered before it, and the unsigned week does not wrap because a valid week is at least 1.
  TPoint Precedent(TPoint A) const {
    return A.Place > 0 ? TPoint{A.Semaine, A.Place - 1} : TPoint{A.Semaine - 1, FPlaces - 1};
  }
  // Counters add up, while for each model the first number other than 0 met in the walk wins.
  // Absorbing rows with 2 and 1 letters sent and student letter models 0 and 7 gives 3 letters and
  // model 7.
  void Reprendre(const TypeAbsenceEleve& A) {
    FLettres += A.CompteurLettresEnvoyees;
    FSMS += A.CompteurSMSEnvoyes;
    if (FLettreEleve == 0) FLettreEleve = A.NumeroLettreTypeEleve;
    if (FLettreResponsable == 0) FLettreResponsable = A.NumeroLettreTypeResponsable;
    if (FSMSEleve == 0) FSMSEleve = A.NumeroSMSTypeEleve;
    if (FSMSResponsable == 0) FSMSResponsable = A.NumeroSMSTypeResponsable;
  }

  TServiceAbsenceEleve& FService;
  TXiAbsenceEleve& FAbsences;
  int32_t FPlaces;
  int32_t FLettres = 0, FSMS = 0;
  uint32_t FLettreEleve = 0, FLettreResponsable = 0, FSMSEleve = 0, FSMSResponsable = 0;
};

// Both ends of the span are inclusive. ARetrait clears the span without creating an absence, and
// AMotif is then not read. AReajoutee is the row being put back with a new settlement or reason,
// or 0 when there is none.
void TFusionAbsences::Fusionner(uint32_t AEleve, TPoint ADebut, TPoint AFin, bool ARetrait, bool AReglee,
                                uint32_t AMotif, const TypeModifiant& AModifiant, uint32_t AReajoutee) {
  // The walk only fills these three lists, so no row changes while the index is being read.
  std::vector<uint32_t> aSupprimer;
  std::vector<std::pair<uint32_t, TypeAbsenceEleve>> aReecrire;
  std::vector<TypeAbsenceEleve> aCreer;
  // These may widen during the walk, and later rows are compared with the widened span, not with
  // the one asked for.
  TPoint debut = ADebut, fin = AFin;
  // The walk starts in the week of the point before the span: an absence
  // ending earlier neither meets nor touches it.
  TypeAbsenceEleve cle{};
  cle.NumeroEleve = AEleve;
  cle.SemaineFin = Precedent(debut).Semaine;
  // The callback returns true to go on and false to stop. The key carries the student and a week
  // only, so the first rows met may still end too early in that week.
  FAbsences.IndexEleveFin()->ParcourirDepuisCle(&cle, 2, [&](uint32_t ANumero, const void* ARecord) {
    const auto& e = *static_cast<const TypeAbsenceEleve*>(ARecord);
    if (e.NumeroEleve != AEleve) return false;
    const TPoint ed = DebutDe(e), ef = FinDe(e);
    // With 10 places and a span starting at {3, 0}, an absence ending at {2, 8} is skipped, while
    // one ending at {2, 9} touches the span and is examined.
    if (ef < Precedent(debut)) return true;
    // Ends and starts grow together: past the point after the span, nothing more meets it.
    if (Suivant(fin) < ed) return false;
    const bool memeReglement = bool(e.Reglee) == AReglee;
    // Wholly inside the span: the row goes whatever its reason. Its counters and models pass on
    // when its settlement matches, or when it is the row being put back, whose old settlement may
    // differ from the new one.
    if (debut <= ed && ef <= fin) {
      if (ANumero == AReajoutee || memeReglement) Reprendre(e);
      aSupprimer.push_back(ANumero);
      return true;
    }
    const bool chevauche = ed <= fin && debut <= ef;
    if (!ARetrait && e.NumeroMotifAbsence == AMotif) {
      // Overlapping or touching with the span's reason: absorbed, the span widened.
      if (memeReglement) Reprendre(e);
      // With 10 places, adding {3, 2} to {3, 5} beside a row {3, 6} to {3, 8} of the same reason
      // moves the end to {3, 8}. A row starting at {3, 9} now touches the span and is examined in
      // turn.
      if (ed < debut) debut = ed;
      if (fin < ef) fin = ef;
      aSupprimer.push_back(ANumero);
      return true;
    }
    if (!chevauche) return true;  // touching with another reason: left alone
    if (memeReglement && !ARetrait) Reprendre(e);
    // The row starts at or before the span and overlaps it. With 10 places, {3, 0} to {3, 9} cut
    // by {3, 4} to {3, 6} becomes {3, 0} to {3, 3} in the same row, plus a new piece {3, 7} to {3,
    // 9}.
    if (ed <= debut) {
      if (fin < ef) {
        TypeAbsenceEleve piece = e;
        // The piece is a copy of the cut row, so it must not carry that row's number when it is
        // created.
        piece.Ident = 0;
        const TPoint d = Suivant(fin);
        piece.SemaineDebut = d.Semaine;
        piece.PlaceDebut = d.Place;
        // The copied counters are cleared so that the piece does not count again what was sent for
        // the whole absence. Its reason, settlement and models stay those of the cut row.
        piece.CompteurLettresEnvoyees = 0;
        piece.CompteurSMSEnvoyes = 0;
        piece.Modifiant = AModifiant;
        aCreer.push_back(piece);
      }
      // Nothing remains before the span, so the row is deleted. It must end after the span, or it
      // would have been taken as wholly inside, so the piece above holds what is left.
      if (ed == debut) {
        aSupprimer.push_back(ANumero);
      } else {
        TypeAbsenceEleve avant = e;
        const TPoint f = Precedent(debut);
        avant.SemaineFin = f.Semaine;
        avant.PlaceFin = f.Place;
        aReecrire.emplace_back(ANumero, avant);
      }
    } else {
      // The row starts inside the span and ends after it, so only its beginning is cut and it
      // keeps its number: {3, 4} to {3, 9} cut by {3, 2} to {3, 6} becomes {3, 7} to {3, 9}.
      TypeAbsenceEleve apres = e;
      const TPoint d = Suivant(fin);
      apres.SemaineDebut = d.Semaine;
      apres.PlaceDebut = d.Place;
      aReecrire.emplace_back(ANumero, apres);
    }
    return true;
  });

  // Deletions first, rewrites, then the new pieces: the end of every
  // absence stays unique at each step.
  for (const uint32_t n : aSupprimer) FService.Supprimer(n);
  for (auto& [n, r] : aReecrire) {
    if (FinDe(r) < DebutDe(r)) continue;
    FAbsences.ModifierArticle(n, r);
  }
  for (TypeAbsenceEleve& r : aCreer) FAbsences.CreerArticle(r);
  // A removal ends here, after its pieces are created, since cutting the middle of an absence must
  // keep both sides. It passes 0 as the reason, which must not reach the reading of the reason
  // below.
  if (ARetrait) return;

  TBaseXiKS* base = FService.BaseXiKS();
  const TypeMotifAbsence& motif = base->XiMotifAbsence()->Lire(AMotif);
  const TypeEleve& eleve = base->XiEleve()->Lire(AEleve);
  bool responsableCourrier = false, responsableSMS = false;
  TXiResponsable* responsables = base->XiResponsable();
  TXiRelationEleveResponsable* relations = base->XiRelationEleveResponsable();
  // One responsible person who accepts letters is enough, and likewise for SMS; the two may be
  // different people. A relation whose person no longer exists is passed over.
  for (const uint32_t rel : relations->IdentsParEleve(AEleve)) {
    const uint32_t r = relations->Lire(rel).NumeroResponsable;
    if (!responsables->ArticleExiste(r)) continue;
    const TypeResponsable& resp = responsables->Lire(r);
    responsableCourrier = responsableCourrier || bool(resp.DestinataireEnvoiInfo);
    responsableSMS = responsableSMS || bool(resp.SMSAutorise);
  }
  TypeAbsenceEleve nouvelle;
  FAbsences.InitialiserNouvelArticle(nouvelle);
  nouvelle.NumeroEleve = AEleve;
  nouvelle.SemaineDebut = debut.Semaine;
  nouvelle.PlaceDebut = debut.Place;
  nouvelle.SemaineFin = fin.Semaine;
  nouvelle.PlaceFin = fin.Place;
  nouvelle.Reglee = AReglee;
  nouvelle.NumeroMotifAbsence = AMotif;
  nouvelle.Modifiant = AModifiant;
  nouvelle.CompteurLettresEnvoyees = FLettres;
  nouvelle.CompteurSMSEnvoyes = FSMS;
  // The reason's model applies when the student receives letters, otherwise the one gathered from
  // the absorbed rows. With 12 on the reason and 7 gathered, a recipient gets 12 and another
  // student 7, or 0 if nothing was gathered. The next three lines follow the same rule.
  nouvelle.NumeroLettreTypeEleve = bool(eleve.DestinataireEnvoiInfo) ? motif.LettreTypeEleve : FLettreEleve;
  nouvelle.NumeroSMSTypeEleve = bool(eleve.AvecReceptionSMS) ? motif.SMSTypeEleve : FSMSEleve;
  nouvelle.NumeroLettreTypeResponsable = responsableCourrier ? motif.LettreTypeResponsable : FLettreResponsable;
  nouvelle.NumeroSMSTypeResponsable = responsableSMS ? motif.SMSTypeResponsable : FSMSResponsable;
  // Reprendre does not gather these three models, so a merged absence starts without them whatever
  // the replaced rows held.
  nouvelle.NumeroLettreTypeTuteur = 0;
  nouvelle.NumeroLettreTypeMaitreDeStage = 0;
  nouvelle.NumeroLettreTypeResponsableDeStage = 0;
  // Created last, once the rows it replaces are gone. An absence put back by ModifierReglement or
  // ModifierMotif therefore returns as a new row, and callers must not count on its former number.
  FAbsences.CreerArticle(nouvelle);
}

// The pointer to the new service is not kept here: only what takes hold of the service during
// construction can keep it alive.
void FabriquerServiceAbsenceEleve(const TypeCreationServiceKS& ACreation) {
  Nouveau<TServiceAbsenceEleve>(ACreation.Liste, ACreation.NetBase, ACreation.BaseXiKS);
}

}  // namespace

// ABaseXiKS is dereferenced in the initialisers and must not be null. The base class and FAbsences
// receive the same absence table, so the inherited checks and the edits below work on the same
// rows.
TServiceAbsenceEleve::TServiceAbsenceEleve(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase,
                                           TBaseXiKS* ABaseXiKS)
    : TServiceReferenceKS(AListeProxies, ANetBase, ABaseXiKS, ABaseXiKS->XiAbsenceEleve(), IServiceAbsenceEleve::IID,
                          LiaisonsAbsenceEleve),
      FAbsences(ABaseXiKS->XiAbsenceEleve()) {}

std::span<const TypeLiaisonParametre> TServiceAbsenceEleve::LiaisonsDeclarees() { return LiaisonsAbsenceEleve; }

// The kind of modifier serves as an index into the tables associated with TypeGenreModifiant. A
// kind past the end or without a table raises the context error; a negative one turns into a huge
// size_t and is caught by the same test. Only then is the number checked in the table found.
void TServiceAbsenceEleve::ControlerModifiant(const TypeModifiant& AModifiant) {
  const std::vector<TXiClientServeur_*>& tables =
      BaseXiKS()->AssocParGenre().Tables(TypeInfo<TypeGenreModifiant>());
  const size_t genre = size_t(AModifiant.Genre);
  if (genre >= tables.size() || !tables[genre]) LeverContexteAbsence();
  tables[genre]->ControlerArticleExiste(AModifiant.Numero, true);
}

namespace {

// The span's checks before anything: inside the grid, not ending before it starts.
void ControlerIntervalle(TBaseXiKS* ABase, uint32_t ASemaineDebut, int32_t APlaceDebut, uint32_t ASemaineFin,
                         int32_t APlaceFin, int32_t& APlaces) {
  ITempsGrille* temps = ABase->ParametresTemps();
  // Without a time grid the count is 0, so no place can be valid and the span is refused. The
  // callers pass the count on to TFusionAbsences.
  APlaces = temps ? temps->GetNbPlacesSemaine() : 0;
  const auto dansLaGrille = [&](uint32_t ASemaine, int32_t APlace) {
    return ASemaine >= 1 && ASemaine <= cDerniereSemaine && APlace >= 0 && APlace < APlaces;
  };
  // A span whose two ends are the same point passes, because only an end strictly before the start
  // is refused.
  if (!dansLaGrille(ASemaineDebut, APlaceDebut) || !dansLaGrille(ASemaineFin, APlaceFin) ||
      TPoint{ASemaineFin, APlaceFin} < TPoint{ASemaineDebut, APlaceDebut})
    LeverContexteAbsence();
}

}  // namespace

// The checks all come before the merge, so a refusal by one of them leaves the absences as they
// were. The last argument of Fusionner is 0 because no existing row is being put back.
void TServiceAbsenceEleve::AjouterPeriode(uint32_t ANumeroEleve, uint32_t ASemaineDebut, int32_t APlaceDebut,
                                          uint32_t ASemaineFin, int32_t APlaceFin, bool AReglee,
                                          uint32_t ANumeroMotif, TypeModifiant& AModifiant) {
  int32_t places = 0;
  ControlerIntervalle(BaseXiKS(), ASemaineDebut, APlaceDebut, ASemaineFin, APlaceFin, places);
  BaseXiKS()->XiEleve()->ControlerArticleExiste(ANumeroEleve);
  BaseXiKS()->XiMotifAbsence()->ControlerArticleExiste(ANumeroMotif);
  ControlerModifiant(AModifiant);
  TFusionAbsences(*this, places)
      .Fusionner(ANumeroEleve, {ASemaineDebut, APlaceDebut}, {ASemaineFin, APlaceFin}, false, AReglee, ANumeroMotif,
                 AModifiant, 0);
}

// Removes whatever lies in the span, for any reason and settlement; an absence that sticks out
// keeps its outer parts. The false and 0 passed for settlement and reason do not influence which
// places are removed.
void TServiceAbsenceEleve::SupprimerPeriode(uint32_t ANumeroEleve, uint32_t ASemaineDebut, int32_t APlaceDebut,
                                            uint32_t ASemaineFin, int32_t APlaceFin,
                                            const TypeModifiant& AModifiant) {
  int32_t places = 0;
  ControlerIntervalle(BaseXiKS(), ASemaineDebut, APlaceDebut, ASemaineFin, APlaceFin, places);
  BaseXiKS()->XiEleve()->ControlerArticleExiste(ANumeroEleve);
  ControlerModifiant(AModifiant);
  TFusionAbsences(*this, places)
      .Fusionner(ANumeroEleve, {ASemaineDebut, APlaceDebut}, {ASemaineFin, APlaceFin}, true, false, 0, AModifiant, 0);
}

// Puts the absence back over its own span with the new settlement. Neighbours with the same reason
// that touch it are absorbed even if settled differently, but then their counters and models are
// not carried over.
void TServiceAbsenceEleve::ModifierReglement(uint32_t ANumeroAbsenceEleve, bool AReglee) {
  VerifierArticleModifiable(FAbsences, ANumeroAbsenceEleve);
  // A copy, not a reference: the merge deletes this very row, and its span, reason and modifier
  // are still needed.
  const TypeAbsenceEleve a = FAbsences->Lire(ANumeroAbsenceEleve);
  int32_t places = 0;
  ControlerIntervalle(BaseXiKS(), a.SemaineDebut, a.PlaceDebut, a.SemaineFin, a.PlaceFin, places);
  BaseXiKS()->XiMotifAbsence()->ControlerArticleExiste(a.NumeroMotifAbsence);
  // The row's number goes in last so that its own counters and models survive: with the settlement
  // changed from false to true, the comparison alone would drop them.
  TFusionAbsences(*this, places)
      .Fusionner(a.NumeroEleve, DebutDe(a), FinDe(a), false, AReglee, a.NumeroMotifAbsence, a.Modifiant,
                 ANumeroAbsenceEleve);
}

Ptr<IResultat> TServiceAbsenceEleve::ModifierReglementTableau(std::span<const uint32_t> ATableauAbsences, bool AReglee,
                                                              TypeOptionOperationTableau AOption) {
  return Tableau(ATableauAbsences, AOption, [&](uint32_t n) { ModifierReglement(n, AReglee); });
}

// The settlement is not kept: it is recomputed from the new reason by EstJustifie, replacing one
// set earlier by ModifierReglement. Touching absences that already have the new reason are merged
// with this one.
void TServiceAbsenceEleve::ModifierMotif(uint32_t ANumeroAbsenceEleve, uint32_t ANumeroMotifAbsence,
                                         const TypeModifiant& AModifiant) {
  VerifierArticleModifiable(FAbsences, ANumeroAbsenceEleve);
  const TypeAbsenceEleve a = FAbsences->Lire(ANumeroAbsenceEleve);
  TXiMotifAbsence* motifs = BaseXiKS()->XiMotifAbsence();
  motifs->ControlerArticleExiste(ANumeroMotifAbsence);
  ControlerModifiant(AModifiant);
  int32_t places = 0;
  ControlerIntervalle(BaseXiKS(), a.SemaineDebut, a.PlaceDebut, a.SemaineFin, a.PlaceFin, places);
  TFusionAbsences(*this, places)
      .Fusionner(a.NumeroEleve, DebutDe(a), FinDe(a), false, motifs->EstJustifie(ANumeroMotifAbsence),
                 ANumeroMotifAbsence, AModifiant, ANumeroAbsenceEleve);
}

Ptr<IResultat> TServiceAbsenceEleve::ModifierMotifAbsenceTableau(std::span<const uint32_t> ATableauAbsences,
                                                                 uint32_t ANumeroMotifAbsence,
                                                                 const TypeModifiant& AModifiant,
                                                                 TypeOptionOperationTableau AOption) {
  return Tableau(ATableauAbsences, AOption, [&](uint32_t n) { ModifierMotif(n, ANumeroMotifAbsence, AModifiant); });
}

// Edits a copy and writes it back last, so an exception raised by AModifier, such as a model that
// does not exist, leaves the stored row unchanged. It must not be used to move a span, since it
// does no merging.
template <class F>
void TServiceAbsenceEleve::Modifier(uint32_t ANumero, F&& AModifier) {
  VerifierArticleModifiable(FAbsences, ANumero);
  TypeAbsenceEleve a = FAbsences->Lire(ANumero);
  AModifier(a);
  FAbsences->ModifierArticle(ANumero, a);
}

// A step reports failure by raising and success by returning; the null result means it has nothing
// more to say. The operation is declared as a modification, so deletions go through their own call
// in SupprimerTableau.
template <class F>
Ptr<IResultat> TServiceAbsenceEleve::Tableau(std::span<const uint32_t> ANumeros, TypeOptionOperationTableau AOption,
                                             F&& AEtape) {
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Modification,
                                  FAbsences, ANumeros, AOption, [&](uint32_t n) -> Ptr<IResultat> {
                                    AEtape(n);
                                    return nullptr;
                                  });
}

// NOM forms the method names and the parameter name, CHAMP is the field written and TABLE the
// accessor of the table the number must exist in. That check runs inside the edit, before the
// assignment, so the table form repeats it for each absence. A wrong CHAMP of the same type would
// compile silently.
#define KS_MODELE_ABSENCE(NOM, CHAMP, TABLE)                                                                        \
  void TServiceAbsenceEleve::Modifier##NOM(uint32_t ANumeroAbsenceEleve, uint32_t ANumero##NOM) {                  \
    Modifier(ANumeroAbsenceEleve, [&](TypeAbsenceEleve& a) {                                                       \
      BaseXiKS()->TABLE()->ControlerArticleExiste(ANumero##NOM, true);                                             \
      a.CHAMP = ANumero##NOM;                                                                                      \
    });                                                                                                            \
  }                                                                                                                \
  Ptr<IResultat> TServiceAbsenceEleve::Modifier##NOM##Tableau(std::span<const uint32_t> ATableauAbsences,          \
                                                              uint32_t ANumero##NOM,                               \
                                                              TypeOptionOperationTableau AOption) {                \
    return Tableau(ATableauAbsences, AOption, [&](uint32_t n) { Modifier##NOM(n, ANumero##NOM); });                \
  }

// Each use defines a single method and its table form: five kinds of letter models checked in
// XiLettreType and two of SMS models in XiSMSType. The row keeps its number, unlike after a merge.
KS_MODELE_ABSENCE(LettreTypeEleve, NumeroLettreTypeEleve, XiLettreType)
KS_MODELE_ABSENCE(LettreTypeResponsable, NumeroLettreTypeResponsable, XiLettreType)
KS_MODELE_ABSENCE(LettreTypeTuteur, NumeroLettreTypeTuteur, XiLettreType)
KS_MODELE_ABSENCE(LettreTypeMaitreDeStage, NumeroLettreTypeMaitreDeStage, XiLettreType)
KS_MODELE_ABSENCE(LettreTypeResponsableDeStage, NumeroLettreTypeResponsableDeStage, XiLettreType)
KS_MODELE_ABSENCE(SMSTypeEleve, NumeroSMSTypeEleve, XiSMSType)
KS_MODELE_ABSENCE(SMSTypeResponsable, NumeroSMSTypeResponsable, XiSMSType)

#undef KS_MODELE_ABSENCE

void TServiceAbsenceEleve::ModifierCompteurLettresEnvoyees(uint32_t ANumeroAbsenceEleve,
                                                           int32_t ANombreLettresEnvoyees) {
  // The value replaces the counter and is not added: with 2 stored, passing 3 gives 3, not 5. The
  // caller works out the new total.
  Modifier(ANumeroAbsenceEleve, [&](TypeAbsenceEleve& a) { a.CompteurLettresEnvoyees = ANombreLettresEnvoyees; });
}

void TServiceAbsenceEleve::ModifierCompteurSMSEnvoyes(uint32_t ANumeroAbsenceEleve, int32_t ANombreSMSEnvoyes) {
  Modifier(ANumeroAbsenceEleve, [&](TypeAbsenceEleve& a) { a.CompteurSMSEnvoyes = ANombreSMSEnvoyes; });
}

// Fusionner also calls this for the rows it replaces, so the check for deletion applies to merges
// as well as to direct requests.
void TServiceAbsenceEleve::Supprimer(uint32_t ANumeroAbsenceEleve) {
  VerifierArticleSupprimable(FAbsences, ANumeroAbsenceEleve);
  FAbsences->SupprimerArticle(ANumeroAbsenceEleve);
}

Ptr<IResultat> TServiceAbsenceEleve::SupprimerTableau(std::span<const uint32_t> ATableauAbsences,
                                                      TypeOptionOperationTableau AOption) {
  // Does not go through Tableau because the operation must be announced as a deletion rather than
  // a modification.
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Suppression, FAbsences,
                                  ATableauAbsences, AOption, [&](uint32_t n) -> Ptr<IResultat> {
                                    Supprimer(n);
                                    return nullptr;
                                  });
}

void EnregistrerServiceAbsenceEleve() {
  // Only the factory is recorded here; no service is built until it is called.
  // RetirerServiceAbsenceEleve must use exactly the same name to withdraw it.
  EnregistrerFabriqueServiceKS("TServiceAbsenceEleve", &FabriquerServiceAbsenceEleve);
}

void RetirerServiceAbsenceEleve() { RetirerFabriqueServiceKS("TServiceAbsenceEleve"); }

KS_CLASSE_DEFINIE(TServiceAbsenceEleve)

}  // namespace ks
