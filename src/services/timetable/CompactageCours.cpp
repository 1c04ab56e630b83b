// The compaction of a father's children (CompacterCours and the merge of two
// siblings), the rebuilding of a father from its children, and the
// destruction of a course with every row that names it (DetruireCours).
//
// What survives a crash: every routine here writes inside the caller's
// transaction or a nested one of its own (CompacterCours, each merge,
// DetruireCours); the base commits them as one, so a crash loses the whole
// compaction, never half of a merge.
#include <QScopeGuard>
#include <QString>
#include <algorithm>
#include <map>

#include "core/objects/Exception.h"
#include "database/resultats/ResultatsOperations.h"
#include "database/xi/XiClientServeur.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_AnnulationCours.h"
#include "model/interfaces/ServiceKS_Appel.h"
#include "model/interfaces/ServiceKS_DemandeReservation.h"
#include "model/parametres/TempsGrille.h"
#include "model/requetes/RequetesCours.h"
#include "model/services/AccesseursServices.h"
#include "model/services/DerniereOperationCours.h"
#include "model/services/ProxiesServicesLocauxKS.h"
#include "model/tables/TableKS_AbsenceEleve.h"
#include "model/tables/TableKS_AnnulationCours.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_Cursus.h"
#include "model/tables/TableKS_DemandeReservation.h"
#include "model/tables/TableKS_DisponibiliteCours.h"
#include "model/tables/TableKS_Oral.h"
#include "model/tables/TableKS_ProtectionCours.h"
#include "model/tables/TableKS_Ponderation.h"
#include "model/tables/TableKS_RelationCours.h"
#include "model/tables/TableKS_RelationFamille.h"
#include "model/tables/TableKS_RelationParenteCours.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/tables/TableKS_TypologieCours.h"
#include "placement/cours/RequetesCoursRessources.h"
#include "placement/moteur/EtatMoteur.h"
#include "placement/pose/PoseCours.h"
#include "services/timetable/ServiceCours.h"

namespace ks {

namespace {

using EtatCompactage = TypeEtatCours;

[[noreturn]] void LeverContexteCompactage() {
  Nouveau<TResultatBaseContexteIncorrect>()->CreerException()->Declencher();
}

bool CompactageEtatVerrouille(EtatCompactage AEtat) { return AEtat == EtatCompactage::Impose || AEtat == EtatCompactage::TjsPose; }

// The memo on one line: its line breaks as blanks.
QString MemoCompactageSurUneLigne(QString AMemo) {
  AMemo.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  AMemo.replace(QLatin1Char('\n'), QLatin1Char(' '));
  AMemo.replace(QLatin1Char('\r'), QLatin1Char(' '));
  return AMemo;
}

void AjouterRaisonsCompactage(TypeEnsembleCompactabilite& AR, const TypeEnsembleCompactabilite& AAjout) {
  for (const TypeGenreCompactabilite g :
       {TypeGenreCompactabilite::NonIdentique, TypeGenreCompactabilite::NonCompactable,
        TypeGenreCompactabilite::NonEvaluable})
    if (AAjout.Contient(g)) AR.Inclure(g);
}

// Whether typology A comes before typology B in the table's order (by name);
// a missing one comes after any other.
bool TypologieCompactageAvant(TBaseXiKS& ABase, uint32_t A, uint32_t B) {
  TXiTypologieCours& table = *ABase.XiTypologieCours();
  if (A == B || !table.ArticleExiste(A)) return false;
  if (!table.ArticleExiste(B)) return true;
  return QString::compare(table.Lire(A).Nom, table.Lire(B).Nom, Qt::CaseInsensitive) < 0;
}

// The same for weightings, in the order of their values.
bool PonderationCompactageAvant(TBaseXiKS& ABase, uint32_t A, uint32_t B) {
  TXiPonderation& table = *ABase.XiPonderation();
  if (A == B || !table.ArticleExiste(A)) return false;
  if (!table.ArticleExiste(B)) return true;
  const TypePonderation a = table.Lire(A);
  const TypePonderation b = table.Lire(B);
  const double va = a.Denominateur != 0 ? double(a.Numerateur) / double(a.Denominateur) : 0.0;
  const double vb = b.Denominateur != 0 ? double(b.Numerateur) / double(b.Denominateur) : 0.0;
  return va < vb || (va == vb && A < B);
}

// Whether unplacing absorbed child A before its destruction leaves nothing
// behind once A is gone. A fixed course unplaced on all its weeks is written
// back whole (its split is refused: the weeks it is placed on within its
// potential weeks hold all its lessons, or it is not placed at all), and the
// pose writes only A's row and its father's state; a mobile one also
// recomputes its siblings' potential weeks, so it keeps its unplacing.
bool DepositionEffaceeParLaDestruction(const TypeCours& A) {
  if (A.CoursMobile) return false;
  const bool place = A.Etat == EtatCompactage::Impose || A.Etat == EtatCompactage::TjsPose ||
                     A.Etat == EtatCompactage::Pose;
  return !place || (A.DomaineCours * A.DomainePotentiel).NombreSemaines() >= A.NombreSemaines;
}

}  // namespace

// --- compaction -----------------------------------------------------------------------

uint32_t TServiceCours::CompacterCours(uint32_t ACours, TCorrespondancesCours* ACorrespondances,
                                      TCardinalDynArray* ANonFusionnes) {
  if (ACorrespondances) ACorrespondances->clear();
  if (ANonFusionnes) ANonFusionnes->clear();
  TBaseXiKS& base = *BaseXiKS();
  if (!base.XiCours()->ArticleExiste(ACours) || EtatMoteurPlacement().PlacementEnCours()) return ACours;
  TTransactionService transaction(*this);
  uint32_t survivant = ACours;
  const TypeCours k = base.XiCours()->Lire(ACours);
  if (k.ParenteCours != TypeParenteCours::CoursSimple) {
    const TNiveauPlacementEleve niveau;
    survivant = CompacterFamille(ACours, k.ParenteCours == TypeParenteCours::CoursFils, ACorrespondances, ANonFusionnes);
  }
  transaction.Terminer(nullptr);
  // A course whose merge raised and that a later pass absorbed is no longer apart.
  if (ANonFusionnes)
    std::erase_if(*ANonFusionnes, [&](uint32_t ACoursNonFusionne) { return !base.XiCours()->ArticleExiste(ACoursNonFusionne); });
  return survivant;
}

uint32_t TServiceCours::CompacterFamille(uint32_t ACours, bool AFils, TCorrespondancesCours* ACorrespondances,
                                        TCardinalDynArray* ANonFusionnes) {
  TBaseXiKS& base = *BaseXiKS();
  ++FNiveauCompactage;
  const auto fin = qScopeGuard([this] { --FNiveauCompactage; });
  TCardinalDynArray candidats;
  uint32_t pere = ACours;
  if (AFils) {
    pere = base.Requetes().Cours->GetCoursPere(ACours);
    if (pere == 0 || pere == ACours) LeverContexteCompactage();
    candidats.push_back(ACours);
    for (const uint32_t frere : base.Requetes().Cours->ListeCoursFils(pere))
      if (frere != ACours) candidats.push_back(frere);
  } else {
    candidats = base.Requetes().Cours->ListeCoursFils(pere);
  }
  TypeEnsembleCompactabilite raisons;
  // The father's children as its rebuilding read them (nothing after it adds
  // or removes one), else read here.
  TCardinalDynArray fils;
  bool reconstruit = false;
  if (candidats.size() >= 2) {
    do {
      uint32_t garde = candidats.front();
      for (std::size_t i = 1; i < candidats.size();) {
        uint32_t gardeRapporte = 0;
        TypeEnsembleCompactabilite r;
        if (FusionnerCours(garde, candidats[i], gardeRapporte, r)) {
          if (ACorrespondances) {
            (*ACorrespondances)[garde] = gardeRapporte;
            (*ACorrespondances)[candidats[i]] = gardeRapporte;
          }
          garde = gardeRapporte;
          candidats[0] = garde;
          candidats.erase(candidats.begin() + std::ptrdiff_t(i));
        } else {
          // No reason: the courses could be merged but the merge raised.
          if (r.EstVide() && ANonFusionnes &&
              std::find(ANonFusionnes->begin(), ANonFusionnes->end(), candidats[i]) == ANonFusionnes->end())
            ANonFusionnes->push_back(candidats[i]);
          AjouterRaisonsCompactage(raisons, r);
          ++i;
        }
      }
      candidats.erase(candidats.begin());
    } while (!AFils && candidats.size() > 1);
    ReconstruirePere(pere, fils);
    reconstruit = true;
  }
  TXiCours& table = *base.XiCours();
  if (!reconstruit) fils = base.Requetes().Cours->ListeCoursFils(pere);
  if (fils.size() == 1) {
    // One child left: the father becomes a simple course holding it.
    if (!reconstruit) ReconstruirePere(pere);
    const uint32_t c = fils.front();
    TransfererLiensReservation(c, pere);
    TransfererRelationsCursus(c, pere);
    TransfererAppels(c, pere);
    TransfererRelationsFamille(c, pere);
    TransfererDemandesReservation(c, pere);
    const TypeCours copie = table.Lire(c);
    if (CompactageEtatVerrouille(copie.Etat)) {
      TypeCours libre = copie;
      libre.Etat = EtatCompactage::Pose;
      table.ModifierArticle(c, libre);
    }
    DetruireCoursFusionne(c);
    TypeCours f = table.Lire(pere);
    f.NumeroMatiere = copie.NumeroMatiere;
    f.Place = copie.Place;
    if (f.Etat == EtatCompactage::APoser) f.Etat = copie.Etat;
    if (f.Etat == EtatCompactage::EnEchec && f.RaisonEchec == TypeRaisonEchec::Indetermine) f.RaisonEchec = copie.RaisonEchec;
    f.ParenteCours = TypeParenteCours::CoursSimple;
    f.Compactabilite = {};
    CumulerFamilles(f, copie);
    table.ModifierArticle(pere, f);
    if (ACorrespondances)
      for (auto& correspondance : *ACorrespondances) correspondance.second = pere;
    return pere;
  }
  raisons.Exclure(TypeGenreCompactabilite::NonIdentique);
  TCardinalDynArray famille = fils;
  famille.push_back(pere);
  for (const uint32_t cours : famille) {
    if (!table.ArticleExiste(cours)) continue;
    TypeCours c = table.Lire(cours);
    if (c.Compactabilite == raisons) continue;
    c.Compactabilite = raisons;
    table.ModifierArticle(cours, c);
  }
  if (AFils && !table.ArticleExiste(ACours)) return candidats.empty() ? pere : ACours;
  return ACours;
}

bool TServiceCours::FusionnerCours(uint32_t AGarde, uint32_t AAbsorbe, uint32_t& AGardeRapporte,
                                   TypeEnsembleCompactabilite& ARaisons) {
  AGardeRapporte = AGarde;
  ARaisons = {};
  TBaseXiKS& base = *BaseXiKS();
  ARaisons = CompactabiliteEntreCours(base, AGarde, AAbsorbe, 0xFFFF);
  if (!ARaisons.EstVide()) return false;
  // Each merge in a nested transaction of its own: one that raises leaves
  // both courses as they were, never half merged.
  try {
    TTransactionService transaction(*this);
    TXiCours& table = *base.XiCours();
    const TypeCours a = table.Lire(AAbsorbe);
    // AAbsorbe's relations listed once for their transfer and, when it is
    // destroyed without being unplaced, for their deletion: nothing between
    // makes or removes one of them.
    const TCardinalDynArray relationsAbsorbe = base.XiRelationCours()->IdentsParCours(AAbsorbe);
    TransfererRelationsRessources(AAbsorbe, AGarde, relationsAbsorbe);
    TransfererLiensReservation(AAbsorbe, AGarde);
    TransfererRelationsCursus(AAbsorbe, AGarde);
    TransfererAppels(AAbsorbe, AGarde);
    TransfererRelationsFamille(AAbsorbe, AGarde);
    TransfererDemandesReservation(AAbsorbe, AGarde);
    if (DepositionEffaceeParLaDestruction(a)) {
      // Its unplacing would write nothing that outlives it: its own row,
      // which goes, and the father's state, which the rebuilding of the
      // father after the pass makes again from the children left.
      if (a.ParenteCours != TypeParenteCours::CoursFils) LeverContexteCompactage();
      DetruireCours(AAbsorbe, false, relationsAbsorbe);
    } else {
      if (CompactageEtatVerrouille(a.Etat)) {
        TypeCours libre = a;
        libre.Etat = EtatCompactage::Pose;
        table.ModifierArticle(AAbsorbe, libre);
      }
      DetruireCoursFusionne(AAbsorbe);
    }
    uint32_t garde = AGarde;
    TypeCours t = table.Lire(garde);
    if (t.Etat == EtatCompactage::APoser && a.Etat == EtatCompactage::EnEchec) {
      TypeResultatPose pose;
      PoserCours(base, garde, EtatCompactage::EnEchec, pose, false, false, cDomaineComplet, false, {}, cDomaineComplet,
                 uint32_t(base.ParametresTemps()->GetNonPlace()));
      if (pose.NumCoursPose != 0) garde = pose.NumCoursPose;
      t = table.Lire(garde);
    }
    t.DomaineCours = t.DomaineCours + a.DomaineCours;
    t.DomainePotentiel = t.DomainePotentiel + a.DomainePotentiel;
    t.NombreSemaines += a.NombreSemaines;
    t.EffectifCours = std::max(t.EffectifCours, a.EffectifCours);
    t.AppelOblig = bool(t.AppelOblig) || bool(a.AppelOblig);
    if (t.Etat == EtatCompactage::EnEchec && t.RaisonEchec == TypeRaisonEchec::Indetermine) t.RaisonEchec = a.RaisonEchec;
    CumulerFamilles(t, a);
    table.ModifierArticle(garde, t);
    if (t.CoursMobile && t.Fractionnement != TypeGenreFractionnement::Superposable)
      ActualiserDomainesPotentielsDesFils(base, garde);
    transaction.Terminer(nullptr);
    AGardeRapporte = garde;
    return true;
  } catch (const Exception&) {
    AGardeRapporte = AGarde;
    ARaisons = {};
    return false;
  }
}

void TServiceCours::ReconstruirePere(uint32_t APere) {
  TCardinalDynArray fils;
  ReconstruirePere(APere, fils);
}

void TServiceCours::ReconstruirePere(uint32_t APere, TCardinalDynArray& AFils) {
  TXiCours& table = *BaseXiKS()->XiCours();
  TypeCours f = table.Lire(APere);
  if (f.ParenteCours != TypeParenteCours::CoursPere) LeverContexteCompactage();
  f.Etat = EtatCompactage::NonPlacable;
  f.DomaineCours = TypeDomaine();
  f.DomainePotentiel = TypeDomaine();
  f.NombreSemaines = 0;
  f.AppelOblig = false;
  // The children are folded into the father's record in memory and the row is
  // written once: nothing reads it in between, and a child whose memo needs a
  // right the caller lacks raises before anything is written (the caller's
  // transaction rolls back either way).
  bool premier = true;
  const int32_t nonPlace = BaseXiKS()->ParametresTemps()->GetNonPlace();
  AFils = BaseXiKS()->Requetes().Cours->ListeCoursFils(APere);
  for (const uint32_t fils : AFils) {
    CumulerFilsDansPere(fils, premier, f, nonPlace);
    premier = false;
  }
  table.ModifierArticle(APere, f);
}

void TServiceCours::AbsorberFilsDansPere(uint32_t AFils, bool APremier) {
  TBaseXiKS& base = *BaseXiKS();
  if (base.XiCours()->Lire(AFils).ParenteCours != TypeParenteCours::CoursFils) LeverContexteCompactage();
  const uint32_t pere = base.Requetes().Cours->GetCoursPere(AFils);
  if (pere == 0 || pere == AFils) LeverContexteCompactage();
  TypeCours f = base.XiCours()->Lire(pere);
  CumulerFilsDansPere(AFils, APremier, f, base.ParametresTemps()->GetNonPlace());
  base.XiCours()->ModifierArticle(pere, f);
}

void TServiceCours::CumulerFilsDansPere(uint32_t AFils, bool APremier, TypeCours& AF, int32_t ANonPlace) {
  TBaseXiKS& base = *BaseXiKS();
  // Read in place: nothing is written before the child's fields are taken.
  const TypeCours& c = base.XiCours()->Lire(AFils);
  if (c.ParenteCours != TypeParenteCours::CoursFils) LeverContexteCompactage();
  TypeCours& f = AF;
  QString memo = f.Memo;
  if (APremier) {
    memo = MemoCompactageSurUneLigne(c.Memo);
    f.Duree = c.Duree;
    f.NumeroTypologie = c.NumeroTypologie;
    f.NumeroPonderationAvantApport = c.NumeroPonderationAvantApport;
    f.NumeroPonderationApresApport = c.NumeroPonderationApresApport;
    f.NumeroPonderationT2 = c.NumeroPonderationT2;
    f.Protection = c.Protection;
    f.Proprietaire = c.Proprietaire;
  } else {
    if (QString::compare(c.Memo, f.Memo, Qt::CaseInsensitive) == 0) memo = c.Memo;
    if (TypologieCompactageAvant(base, c.NumeroTypologie, f.NumeroTypologie)) f.NumeroTypologie = c.NumeroTypologie;
    if (PonderationCompactageAvant(base, c.NumeroPonderationAvantApport, f.NumeroPonderationAvantApport))
      f.NumeroPonderationAvantApport = c.NumeroPonderationAvantApport;
    if (PonderationCompactageAvant(base, c.NumeroPonderationApresApport, f.NumeroPonderationApresApport))
      f.NumeroPonderationApresApport = c.NumeroPonderationApresApport;
    if (PonderationCompactageAvant(base, c.NumeroPonderationT2, f.NumeroPonderationT2))
      f.NumeroPonderationT2 = c.NumeroPonderationT2;
  }
  // The father's memo changes only with the course modification right.
  if (memo != f.Memo) {
    Exiger(Droit::ModifierCours);
    f.Memo = memo;
  }
  f.EffectifCours = std::max(f.EffectifCours, c.EffectifCours);
  f.Etat = EtatCoursPrioritaire(f.Etat, c.Etat);
  f.Place = ANonPlace;
  if (c.Etat == EtatCompactage::EnEchec && f.RaisonEchec == TypeRaisonEchec::Indetermine) f.RaisonEchec = c.RaisonEchec;
  f.DomainePotentiel = f.DomainePotentiel + c.DomainePotentiel;
  f.DomaineCours = f.DomaineCours + c.DomaineCours;
  f.NombreSemaines += c.NombreSemaines;
  f.AppelOblig = bool(f.AppelOblig) || bool(c.AppelOblig);
}

void TServiceCours::DetruireCoursFusionne(uint32_t AFils) {
  TBaseXiKS& base = *BaseXiKS();
  const TypeCours c = base.XiCours()->Lire(AFils);
  if (c.ParenteCours != TypeParenteCours::CoursFils) LeverContexteCompactage();
  uint32_t detruit = AFils;
  {
    const TNiveauPlacementEleve niveau;
    TypeResultatPose pose;
    PoserCours(base, AFils, EtatCompactage::APoser, pose, false, false, cDomaineComplet, false, {}, c.DomainePotentiel,
               uint32_t(base.ParametresTemps()->GetNonPlace()));
    if (pose.NumCoursPose != 0 && base.XiCours()->ArticleExiste(pose.NumCoursPose)) detruit = pose.NumCoursPose;
  }
  DetruireCours(detruit, false);
}

// --- rows that follow a merged course --------------------------------------------------

void TServiceCours::TransfererRelationsCursus(uint32_t AAbsorbe, uint32_t AGarde) {
  TXiRelationCoursCursus& cursus = *BaseXiKS()->XiRelationCoursCursus();
  if (cursus.NombreArticles() == 0) return;  // no row names the course
  for (const uint32_t lien : cursus.IdentsParCours(AAbsorbe)) {
    TypeRelationCoursCursus r = cursus.Lire(lien);
    bool deja = false;
    for (const uint32_t sien : cursus.IdentsParCoursEtCursus(AGarde, r.NumeroCursus))
      if (cursus.Lire(sien).NumeroModule == r.NumeroModule) deja = true;
    if (deja) continue;
    r.Ident = 0;
    r.NumeroCours = AGarde;
    cursus.CreerArticle(r);
  }
}

void TServiceCours::TransfererAppels(uint32_t AAbsorbe, uint32_t AGarde) {
  TXiAppel& appels = *BaseXiKS()->XiAppel();
  if (appels.NombreArticles() == 0) return;  // no row names the course
  for (const uint32_t appel : appels.IdentsParCours(AAbsorbe)) {
    TypeAppel r = appels.Lire(appel);
    if (appels.NumeroParCoursEtSemaine(AGarde, r.Semaine) != 0) {
      appels.SupprimerArticle(appel);
      continue;
    }
    r.NumeroCours = AGarde;
    appels.ModifierArticle(appel, r);
  }
}

void TServiceCours::TransfererRelationsFamille(uint32_t AAbsorbe, uint32_t AGarde) {
  TXiRelationFamille& familles = *BaseXiKS()->XiRelationFamille();
  if (familles.NombreArticles() == 0) return;  // no row names the course
  const TCardinalDynArray siens = familles.IdentsParElementEtGenre(AGarde, TypeGenreFamilles::GF_Cours);
  for (const uint32_t lien : familles.IdentsParElementEtGenre(AAbsorbe, TypeGenreFamilles::GF_Cours)) {
    TypeRelationFamille r = familles.Lire(lien);
    bool identique = false;
    for (const uint32_t sien : siens) {
      const TypeRelationFamille s = familles.Lire(sien);
      if (s.NumeroFamille == r.NumeroFamille && s.NumeroSousFamille == r.NumeroSousFamille) identique = true;
    }
    if (identique) {
      familles.SupprimerArticle(lien);
      continue;
    }
    r.NumeroElement = AGarde;
    familles.ModifierArticle(lien, r);
  }
}

void TServiceCours::CumulerFamilles(TypeCours& AGarde, const TypeCours& AAbsorbe) {
  for (int b = 0; b <= 7; ++b)
    if (AAbsorbe.Familles.Contient(TypeBitsInterval(b))) AGarde.Familles.Inclure(TypeBitsInterval(b));
}

// --- the interface's compaction ------------------------------------------------------------

Ptr<IResultat> TServiceCours::CompacterTableau(std::span<const uint32_t> ATableauCours,
                                               TCardinalDynArray& ATableauCoursDest,
                                               TypeOptionOperationTableau AOption) {
  // Courses that do not exist are skipped without an entry.
  TCardinalDynArray existants;
  for (const uint32_t cours : ATableauCours)
    if (BaseXiKS()->XiCours()->ArticleExiste(cours)) existants.push_back(cours);
  return ExecuterTableauCours(TypeOperationUtilisateur::TO_CoursCompactage, existants, AOption, &ATableauCoursDest,
                              false, true, [&](uint32_t ACours) { return CompacterCours(ACours); });
}

// --- destruction ---------------------------------------------------------------------------

void TServiceCours::DetruireCours(uint32_t ACours, bool AAussiLesFils) {
  // A missing course names no relation; the overload refuses it.
  DetruireCours(ACours, AAussiLesFils, BaseXiKS()->XiRelationCours()->IdentsParCours(ACours));
}

void TServiceCours::DetruireCours(uint32_t ACours, bool AAussiLesFils, std::span<const uint32_t> ARelations) {
  TBaseXiKS& base = *BaseXiKS();
  base.XiCours()->ControlerArticleExiste(ACours);
  // A table without rows holds none naming the course: it is not searched.
  const auto vide = [](const TXiClientServeur_& ATable) { return ATable.NombreArticles() == 0; };
  // Family memberships and curriculum links.
  TXiRelationFamille& familles = *base.XiRelationFamille();
  if (!vide(familles))
    for (const uint32_t lien : familles.IdentsParElementEtGenre(ACours, TypeGenreFamilles::GF_Cours))
      familles.SupprimerArticle(lien);
  TXiRelationCoursCursus& cursus = *base.XiRelationCoursCursus();
  if (!vide(cursus))
    for (const uint32_t lien : cursus.IdentsParCours(ACours)) cursus.SupprimerArticle(lien);
  // Resource relations (with the homologues of the children when asked).
  TXiRelationCours& relations = *base.XiRelationCours();
  for (const uint32_t relation : ARelations)
    if (relations.ArticleExiste(relation)) SupprimerRelationCoursInterne(relation, AAussiLesFils);
  // Its rows in the parentage table, as father and as child.
  TXiRelationParenteCours& parente = *base.XiRelationParenteCours();
  for (const uint32_t ligne : parente.IdentsParPere(ACours)) parente.SupprimerArticle(ligne);
  for (const uint32_t ligne : parente.IdentsParFils(ACours)) parente.SupprimerArticle(ligne);
  if (!vide(*base.XiDisponibiliteCours())) {
    Ptr<IResultat> ignore;
    SupprimerDisponibilitesCours(ACours, ignore);
  }
  TXiProtectionCours& protections = *base.XiProtectionCours();
  if (!vide(protections))
    for (const uint32_t protection : protections.IdentsParCours(ACours)) protections.SupprimerArticle(protection);
  // The working copies of the course lose their source.
  for (const uint32_t copie : base.XiCours()->IdentsParCoursCopie(ACours)) {
    TypeCours c = base.XiCours()->Lire(copie);
    c.NumeroCoursCopie = 0;
    base.XiCours()->ModifierArticle(copie, c);
  }
  // Its cancellations keep their record, without the link to the course.
  const TCardinalDynArray annulations =
      vide(*base.XiAnnulationCours()) ? TCardinalDynArray{} : base.XiAnnulationCours()->IdentsParCours(ACours);
  if (!annulations.empty()) {
    const Ptr<IServiceAnnulationCours> service = ServiceAnnulationCours(*ListeProxies());
    for (const uint32_t annulation : annulations) service->SupprimerLienCours(annulation);
  }
  // Its roll calls, through their service (the first refusal raises).
  const TCardinalDynArray appels = vide(*base.XiAppel()) ? TCardinalDynArray{} : base.XiAppel()->IdentsParCours(ACours);
  if (!appels.empty()) {
    const Ptr<IResultat> resultat =
        ServiceAppel(*ListeProxies())->SupprimerTableau(appels, TypeOptionOperationTableau::OOT_AnnulerSiErreur);
    if (resultat && resultat->EstErreur()) resultat->CreerException()->Declencher();
  }
  if (!vide(*base.XiOral()))
    if (const uint32_t oral = base.XiOral()->IdentParCours(ACours); oral != 0) DetruireOral(oral);
  // Its room-booking requests are refused by their service (each keeps its
  // record, its answer written into its history), forced by this deletion.
  const TCardinalDynArray demandes = vide(*base.XiDemandeReservation())
                                         ? TCardinalDynArray{}
                                         : base.XiDemandeReservation()->IdentsParCours(ACours);
  if (!demandes.empty()) RefuserDemandesDuCours(demandes);
  base.XiCours()->SupprimerArticle(ACours);
}

void TServiceCours::RefuserDemandesDuCours(std::span<const uint32_t> ADemandes) {
  TBaseXiKS& base = *BaseXiKS();
  // The teacher who answers: the author of the operation under way when it
  // is a resource (a teacher of a web space), an existing teacher; else none.
  uint32_t professeur = 0;
  if (const TGestionDerniereOperationCours* suivi = TGestionDerniereOperationCours::De(base))
    if (suivi->Modifiant().Genre == TypeGenreModifiant::dmRessource) professeur = suivi->Modifiant().Numero;
  if (professeur != 0 && (!base.XiRessource()->ArticleExiste(professeur) ||
                          base.XiRessource()->Lire(professeur).Genre != TypeGenreRessource::Professeur))
    professeur = 0;
  const Ptr<IServiceDemandeReservation> service = ServiceDemandeReservation(*ListeProxies());
  Ptr<IResultat> resultat;
  try {
    const TForcageServeur forcage(base);
    resultat = service->ModifierEtatDemandeTableau(ADemandes, TypeEtatDemandeReservation::tdrDemandeRefusee,
                                                   professeur, false, true,
                                                   TypeOptionOperationTableau::OOT_AnnulerSiErreur);
  } catch (const Exception&) {
    // The service refused to refuse one of them: the course cannot go.
    Nouveau<TResultatBaseSuppressionImpossible>()->CreerException()->Declencher();
  }
  if (resultat && resultat->EstErreur()) Nouveau<TResultatBaseSuppressionImpossible>()->CreerException()->Declencher();
}

void TServiceCours::DetruireOral(uint32_t AOral) {
  TBaseXiKS& base = *BaseXiKS();
  base.XiOral()->ControlerArticleExiste(AOral);
  TXiRelationOralEleve& eleves = *base.XiRelationOralEleve();
  for (const uint32_t ligne : eleves.IdentsParOral(AOral)) eleves.SupprimerArticle(ligne);
  base.XiOral()->SupprimerArticle(AOral);
}

}  // namespace ks
