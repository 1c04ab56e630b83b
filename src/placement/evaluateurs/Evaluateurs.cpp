/*
 * Takes a course from its master context to a finished evaluation: the base class fixes the order
 * of the steps, and TEvaluateurCours supplies the context, the evaluation and the cousinages. The
 * densest part, ConstruireCousinagesRessource, crosses sets of weeks to decide which links matter
 * to a resource and in what role. Between evaluations the evaluator can keep concerned resources,
 * the weeks of their dates, a link memory and one free context, all switched together by
 * GarderRessourcesConcernees. Kept resources and weeks are not compared with the base again, so
 * they hold only while it is unchanged.
 */
#include "placement/evaluateurs/Evaluateurs.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "core/diagnostics/Traces.h"
#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/text/RoutinesTexte.h"
#include "model/base/BaseXiKS.h"
#include "model/calendrier/MethodesDomaine.h"
#include "model/parametres/TempsGrille.h"
#include "model/requetes/ParcoursCle.h"
#include "model/requetes/RequetesCoursParcours.h"
#include "model/requetes/RequetesKS.h"
#include "model/requetes/RequetesParametresTemps.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_RelationCours.h"
#include "model/tables/TableKS_RelationParenteCours.h"
#include "placement/catalogue/Catalogue.h"
#include "placement/contextes/ContexteEval.h"
#include "placement/contextes/ContexteMaster.h"
#include "placement/cours/RequetesCoursRessources.h"
#include "placement/evaluation/Evaluation.h"

namespace ks {

KS_CHAINE_RESSOURCE(Evaluateurs, TraceCoursManquant,
                    "Évaluation du cours %u : le lien %u de la ressource %u désigne le cours %u, qui n'existe pas ; "
                    "lien ignoré")
KS_CHAINE_RESSOURCE(Evaluateurs, TraceRessourceManquante,
                    "Évaluation du cours %u : le lien %u désigne la ressource %u, qui n'existe pas ; lien ignoré")
KS_CHAINE_RESSOURCE(Evaluateurs, MasterNonPlanning,
                    "L'évaluation d'un cours demande un contexte maître du planning.")

namespace {

const QString cTracePlacementEvaluateurs = QStringLiteral("Placement");

// The resources whose courses are cousins of ARessource's, with the dates of their link.
TypeCardinalArrayOfTIntervalDynArray LireRessourcesConcernees(TBaseXiKS& ABaseXi, uint32_t ARessource) {
  // These flags and those in ConcerneesGardees have to stay the same, or the cousins found would
  // depend on whether the resources are kept.
  return IntervallesRessourcesConcernees(
      ABaseXi, ARessource, cConcerneLiensDansPromotion | cConcerneLiensHorsPromotion | cConcerneSallesDuGroupe,
      IntervallesAnnee(ABaseXi));
}

}  // namespace

TypeOptionsContrainteKS OptionsContrainte(bool AAvecValeursPlaces, bool APourPlacementManuel,
                                          bool AProtegerFilsVerrouilles) {
  TypeOptionsContrainteKS options;
  if (AAvecValeursPlaces) options.Inclure(TypeOptionContrainteKS::oeAvecValeursPlaces);
  if (APourPlacementManuel) options.Inclure(TypeOptionContrainteKS::oePourPlacementManuel);
  if (AProtegerFilsVerrouilles) options.Inclure(TypeOptionContrainteKS::oeProtegerFilsVerrouilles);
  return options;
}

// --- TEvaluateur ---

TEvaluateur::TEvaluateur(std::span<const TInitialiseurContexteClass> AInitialiseurs,
                         std::span<const TMetaContrainteClass> AMetaContraintes)
    : FInitialiseurs(AInitialiseurs.begin(), AInitialiseurs.end()),
      FMetaContraintes(AMetaContraintes.begin(), AMetaContraintes.end()) {}

TEvaluateur::~TEvaluateur() = default;

std::unique_ptr<TEvaluation> TEvaluateur::Evaluer(uint32_t ACours, std::unique_ptr<TContexteMaster> AContexteMaster,
                                                  const TypeDomaine& ADomaineSelfGenantFixe, TypeHoraire ADuree) {
  // Each initialiser lives for this one call. The loop has to precede CreerContexte, which takes
  // the master away.
  for (TInitialiseurContexteClass fabrique : FInitialiseurs) fabrique()->Appliquer(*AContexteMaster);
  std::unique_ptr<TEvaluation> evaluation =
      CreerEvaluationDuContexte(CreerContexte(ACours, std::move(AContexteMaster), ADomaineSelfGenantFixe, ADuree));
  TContexteEval& contexte = evaluation->Contexte();
  // Declared after the evaluation: on an exception the constraints not yet
  // handed over go first, then the evaluation with its context and master.
  std::vector<TypeListeContraintes> listes;
  listes.reserve(FMetaContraintes.size());
  // Every generator runs before the first cousinage is built, because the builder asks
  // DependanceGeree which kinds are wanted; one declared later would be missed.
  for (TMetaContrainteClass generateur : FMetaContraintes) listes.push_back(generateur->GenererContraintes(contexte));
  ConstruireCousinages(contexte);
  for (TypeListeContraintes& liste : listes)
    for (std::unique_ptr<TContrainte>& contrainte : liste) {
      // An accepted constraint passes to the evaluation and leaves an empty pointer in its list; a
      // refused one is freed at once.
      if (contrainte->Appliquer())
        evaluation->AjouterContrainte(std::move(contrainte));
      else
        contrainte.reset();
    }
  evaluation->Finaliser();
  return evaluation;
}

// --- TEvaluateurCours ---

TEvaluateurCours::TEvaluateurCours(TBaseXiKS& ABaseXi, std::span<const TMetaContrainteClass> AMetaContraintes,
                                   TypeOptionsContrainteKS AOptions)
    : TEvaluateur({}, AMetaContraintes), FBaseXi(ABaseXi), FOptions(AOptions), FCacheLiens(ABaseXi.GetCacheLiens()) {}

// Defined here because the header only forward-declares the link memory and the course context,
// and their unique_ptr members need the complete types to free them.
TEvaluateurCours::~TEvaluateurCours() = default;

std::unique_ptr<TEvaluateurCours> TEvaluateurCours::CreateComplet(
    TBaseXiKS& ABaseXi, std::span<const TMetaContrainteClass> AContraintesIgnorees, TypeOptionsContrainteKS AOptions) {
  std::vector<TMetaContrainteClass> liste(GenerateursCours().begin(), GenerateursCours().end());
  for (TMetaContrainteClass ignoree : AContraintesIgnorees) {
    const auto it = std::find(liste.begin(), liste.end(), ignoree);
    if (it != liste.end()) liste.erase(it);
  }
  return std::make_unique<TEvaluateurCours>(ABaseXi, liste, AOptions);
}

std::unique_ptr<TEvaluateurCours> TEvaluateurCours::CreateSuperposition(TBaseXiKS& ABaseXi,
                                                                        TypeOptionsContrainteKS AOptions) {
  return std::make_unique<TEvaluateurCours>(ABaseXi, GenerateursSuperposition(), AOptions);
}

std::unique_ptr<TEvaluationCours> TEvaluateurCours::CreerEvaluation(uint32_t ACours,
                                                                    std::unique_ptr<TContexteMasterKS> AContexteMaster,
                                                                    TypeHoraire ADuree,
                                                                    const TypeDomaine& ADomaineSelfGenantFixe) {
  std::unique_ptr<TEvaluation> evaluation =
      Evaluer(ACours, std::move(AContexteMaster), ADomaineSelfGenantFixe, ADuree);
  // CreerEvaluationDuContexte makes only course evaluations.
  return std::unique_ptr<TEvaluationCours>(static_cast<TEvaluationCours*>(evaluation.release()));
}

std::unique_ptr<TContexteEval> TEvaluateurCours::CreerContexte(uint32_t ACours,
                                                               std::unique_ptr<TContexteMaster> AContexteMaster,
                                                               const TypeDomaine& ADomaineSelfGenantFixe,
                                                               TypeHoraire ADuree) {
  // A null master fails this cast too, and raises. Until the release below, the parameter still
  // owns the object, so the throw frees it.
  auto* master = dynamic_cast<TContexteMasterKS*>(AContexteMaster.get());
  if (!master) throw EConvertError(Evaluateurs_RS_MasterNonPlanning());
  std::unique_ptr<TContexteMasterKS> masterKS(master);
  AContexteMaster.release();
  if (FOptions.Contient(TypeOptionContrainteKS::oeAvecValeursPlaces)) masterKS->ActiverValeursPlaces();
  // A missing course raises here, the master freed with it.
  if (ADuree == 0) ADuree = FBaseXi.XiCours()->Lire(ACours).Duree;
  if (FContexteLibre) {
    // Taken up only once the course is read: a missing one raises and leaves it free.
    FContexteLibre->Reprendre(std::move(masterKS), ACours, ADuree, ADomaineSelfGenantFixe);
    return std::move(FContexteLibre);
  }
  auto contexte = std::make_unique<TContexteEvalCours>(std::move(masterKS), ACours, ADuree, ADomaineSelfGenantFixe);
  // Only a raw pointer is lent, null when nothing is kept; the evaluator remains the owner.
  contexte->PreterMemoireLiens(FMemoireLiensGardee.get());
  return contexte;
}

void TEvaluateurCours::RecyclerEvaluation(std::unique_ptr<TEvaluationCours> AEvaluation) {
  if (!AEvaluation) return;
  // There is room for one free context. When it is taken, or nothing is kept, the evaluation is
  // simply freed along with its context.
  if (!FGarderConcernees || FContexteLibre) return;
  std::unique_ptr<TContexteEval> contexte = AEvaluation->RendreContexte();
  AEvaluation.reset();
  FContexteLibre.reset(static_cast<TContexteEvalCours*>(contexte.release()));
}

// Reads a resource on its first request and answers later ones from the map. The pointer stays
// valid while other resources are added, since an unordered_map does not move its elements when it
// grows, but GarderRessourcesConcernees ends it by clearing the map.
const TEvaluateurCours::TConcerneesGardees* TEvaluateurCours::ConcerneesGardees(uint32_t ARessource) {
  if (!FGarderConcernees) return nullptr;
  auto [it, nouveau] = FConcerneesGardees.try_emplace(ARessource);
  if (nouveau) {
    // The year and the weeks of each set of dates read once while kept
    // (the links of a base share few sets of dates).
    if (!FDatesGardees.AnneeLue) {
      FDatesGardees.AnneeLue = true;
      FDatesGardees.Annee = IntervallesAnnee(FBaseXi);
      FDatesGardees.PremiereDate = FBaseXi.ParametresTemps()->PremiereDate();
    }
    it->second.Ressources = IntervallesRessourcesConcernees(
        FBaseXi, ARessource, cConcerneLiensDansPromotion | cConcerneLiensHorsPromotion | cConcerneSallesDuGroupe,
        FDatesGardees.Annee);
    for (const TypeCardinalArrayOfTInterval& x : it->second.Ressources) {
      // The hash only narrows the search: it starts from the number of intervals and mixes in the
      // bits of each start and end. Equal hashes do not prove equal dates, so
      // IntervallesIdentiques decides.
      uint64_t empreinte = x.Intervals.size();
      for (const TypeIntervalDateTime& i : x.Intervals)
        empreinte = (empreinte ^ std::bit_cast<uint64_t>(double(i.DateDebut))) * 0x9E3779B97F4A7C15ull ^
                    std::bit_cast<uint64_t>(double(i.DateFin));
      const TypeDomaine* semaines = nullptr;
      for (auto [d, f] = FDatesGardees.ParEmpreinte.equal_range(empreinte); d != f && !semaines; ++d)
        if (IntervallesIdentiques(FDatesGardees.Dates[d->second].first, x.Intervals))
          semaines = &FDatesGardees.Dates[d->second].second;
      if (!semaines) {
        // The size before insertion is the index of the new entry: with 3 sets known, the fourth
        // is filed under 3. An index survives the vector's growth, where a pointer might not.
        FDatesGardees.ParEmpreinte.emplace(empreinte, FDatesGardees.Dates.size());
        FDatesGardees.Dates.emplace_back(
            x.Intervals, TMethodesDomaineKS::IntervallesDeDatesEnDomaine(FDatesGardees.PremiereDate, x.Intervals));
        semaines = &FDatesGardees.Dates.back().second;
      }
      // Copied straight away, as the pointer into Dates may not outlast the next insertion. One
      // entry goes in per resource, even for repeated dates, because the builder reads Semaines
      // and Ressources with the same index.
      it->second.Semaines.push_back(*semaines);
    }
  }
  return &it->second;
}

// Either value first drops everything held, so calling this again with true makes the next
// evaluations read the base afresh.
void TEvaluateurCours::GarderRessourcesConcernees(bool AGarder) {
  FGarderConcernees = AGarder;
  FConcerneesGardees.clear();
  FDatesGardees = {};
  // A free context may still hold the pointer to the link memory, so it goes before that memory is
  // replaced.
  FContexteLibre.reset();
  FMemoireLiensGardee = AGarder ? std::make_unique<TMemoireLiensCousinages>() : nullptr;
}

std::unique_ptr<TEvaluation> TEvaluateurCours::CreerEvaluationDuContexte(std::unique_ptr<TContexteEval> AContexte) {
  std::unique_ptr<TContexteEvalCours> contexte(static_cast<TContexteEvalCours*>(AContexte.release()));
  return std::make_unique<TEvaluationCours>(std::move(contexte),
                                            FOptions.Contient(TypeOptionContrainteKS::oePourPlacementManuel));
}

void TEvaluateurCours::ConstruireCousinages(TContexteEval& AContexte) {
  auto& contexte = static_cast<TContexteEvalCours&>(AContexte);
  for (std::size_t i = 0; i < contexte.RessourcesEvaluees().size(); ++i) ConstruireCousinagesRessource(contexte, i);
}

// Works by narrowing sets of weeks, with * as intersection, + as union and - as difference. In it,
// g holds the weeks that matter to the resource, a the part of them a link covers within its
// dates, and o the same part regardless of dates. A return inside the link callback only moves on
// to the next link.
void TEvaluateurCours::ConstruireCousinagesRessource(TContexteEvalCours& AContexte, std::size_t AIndice) {
  using enum TypeDependanceCousinage;
  TRessourceEvalueeKS& r = *AContexte.RessourceEvalueeKS(AIndice);
  // A re-aimed context keeps the cousinages handed over.
  if (AContexte.EstRebranche() && r.DejaAvecCousinages()) return;
  r.ClearCousinages();
  if (r.FContenu.Genre == TypeGenreRessource::Groupe) return;

  const uint32_t evalue = AContexte.CoursEvalue();
  const TypeCours& coursEvalue = AContexte.ContenuCoursEvalue();
  const TypeDomaine& e = AContexte.DomaineEvalue();
  const TypeDomaine ep = e - coursEvalue.DomainePotentiel;
  const TypeDomaine hd = cDomaineComplet - e;
  const bool f = !r.FDomainePresence.EstDisjoint(AContexte.DomaineModeleRessource());
  const bool h = r.DependanceGeree(cHorsDomaine) || r.DependanceGeree(cHorsDomaineSelf);
  if (!f && !h) return;
  TypeDomaine g;
  // With evaluated weeks 1 to 10, potential weeks 1 to 8 and presence in weeks 3 to 6, ep is 9 to
  // 10 and g becomes 3 to 6 plus 9 to 10. When h is set, the next line adds every week from 11 on.
  if (f) g = (r.FDomainePresence * e) + ep;
  if (h) g.AjouterDomaine(hd);
  if (g.EstVide()) return;

  const bool evaluePere = coursEvalue.ParenteCours == TypeParenteCours::CoursPere;
  const bool protegerFils = FOptions.Contient(TypeOptionContrainteKS::oeProtegerFilsVerrouilles);
  const bool gereHorsDomaine = r.DependanceGeree(cHorsDomaine);
  const bool gereNonPlace = r.DependanceGeree(cNonPlace);
  // Stands as the place of a cousin that is not placed: with 50 cells numbered 0 to 49 it is 50,
  // which matches no cell.
  const uint32_t nonPlace = uint32_t(AContexte.GrilleMaster().NbCases());
  const TContexteMasterKS& master = AContexte.ContexteMasterKS();
  TXiCours& tableCours = *FBaseXi.XiCours();

  // Kept, each concerned resource comes with the weeks of its dates.
  TypeCardinalArrayOfTIntervalDynArray lues;
  const TConcerneesGardees* gardees = ConcerneesGardees(r.FNumero);
  if (!gardees) lues = LireRessourcesConcernees(FBaseXi, r.FNumero);
  const TypeCardinalArrayOfTIntervalDynArray& concernees = gardees ? gardees->Ressources : lues;
  const TDateTime premiereDate = gardees ? TDateTime() : FBaseXi.ParametresTemps()->PremiereDate();
  const bool restreint = !FRessourcesCousinesRetenues.empty();
  for (std::size_t k = 0; k < concernees.size(); ++k) {
    const TypeCardinalArrayOfTInterval& x = concernees[k];
    if (restreint &&
        !std::binary_search(FRessourcesCousinesRetenues.begin(), FRessourcesCousinesRetenues.end(), x.Numero))
      continue;
    const std::span<const TypeIntervalDateTime> lx = x.Intervals;
    const TypeDomaine lw =
        gardees ? gardees->Semaines[k] : TMethodesDomaineKS::IntervallesDeDatesEnDomaine(premiereDate, lx);
    // With h set, dates alone cannot rule the resource out, since o below ignores them and may
    // still hold weeks.
    if ((g * lw).EstVide() && !h) continue;
    FBaseXi.Requetes().Cours->ParcourirLiensDeRessource(x.Numero, [&](uint32_t ALien, const TypeRelationCours& ARangee) {
      if (ARangee.DomaineRelation.EstDisjoint(g)) return;
      const TypeCours* c = RangeeOuNil(tableCours, ARangee.NumeroCours);
      if (!c) {
        TTraceSimple::Tracer(cTracePlacementEvaluateurs,
                             Format(Evaluateurs_RS_TraceCoursManquant(), evalue, ALien, x.Numero, ARangee.NumeroCours),
                             1);
        return;
      }
      if (c->ParenteCours == TypeParenteCours::CoursPere) return;
      const bool soiMeme = ARangee.NumeroCours == evalue;
      // The father is looked up only for child courses, when a father is being evaluated. With
      // protection on, a child in state Impose or TjsPose carries on as a cousin.
      if (!soiMeme && evaluePere && c->ParenteCours == TypeParenteCours::CoursFils &&
          FBaseXi.XiRelationParenteCours()->NumeroCoursPere(ARangee.NumeroCours) == evalue &&
          !(protegerFils && (c->Etat == TypeEtatCours::Impose || c->Etat == TypeEtatCours::TjsPose)))
        return;
      // If the link covers weeks 1 to 12, g is 3 to 6 plus 11 onwards, and the dates span weeks 5
      // to 20, then a is 5 to 6 plus 11 to 12. With h set, o is 3 to 6 plus 11 to 12.
      TypeDomaine a = ARangee.DomaineRelation * g * lw;
      const TypeDomaine o = h ? ARangee.DomaineRelation * g : cDomaineVide;
      if (a.EstVide() && o.EstVide()) return;
      // The course itself through a link of no weight here would overlap itself.
      if (soiMeme && a.EstVide()) return;
      TRessourceKS* rc = AContexte.GetRessourceKS(ARangee.NumeroRessource);
      if (!rc) {
        TTraceSimple::Tracer(cTracePlacementEvaluateurs,
                             Format(Evaluateurs_RS_TraceRessourceManquante(), evalue, ALien, ARangee.NumeroRessource),
                             1);
        return;
      }
      if (soiMeme) {
        // The fixed role needs a course already placed, and reaches no further than
        // DomaineSelfGenantFixe.
        if (cEtatsCoursPoses.Contient(c->Etat))
          AContexte.CreerCousinage(r, *rc, ALien, 0,
                                   ((a * c->DomaineCours) - hd) * AContexte.DomaineSelfGenantFixe(), lx, *c, cFixe);
        // The link's weeks or dates may have cut ep out of a, so it is joined again: 3 to 6 with 9
        // to 10 gives both ranges. Removing hd keeps the result inside the evaluated weeks.
        AContexte.CreerCousinage(r, *rc, ALien, 0, (a + ep) - hd, lx, *c, cSynchroneSelf);
        AContexte.CreerCousinage(r, *rc, ALien, 0, a * c->DomaineCours * hd, lx, *c, cHorsDomaineSelf);
        return;
      }
      a.AjouterDomaine(o);
      TypeDomaine np;
      // FPlacements is a member so that its storage serves again for the next link; np receives
      // the weeks of a in which the course has no place.
      master.GetPlacements(ARangee.NumeroCours, a, np, FPlacements);
      // A copy, because weeks, place and state are rewritten below while the table's own row must
      // stay as it is.
      TypeCours rangee = *c;
      const bool pose = cEtatsCoursPoses.Contient(rangee.Etat);
      for (const TypeNumeroEtDomaine& p : FPlacements.Items()) {
        rangee.DomaineCours = p.Domaine;
        rangee.Place = int32_t(p.Numero);
        // The master may place a course whose own row is not in a placed state; it then counts as
        // Pose. A state already among the placed ones is kept.
        if (!pose) rangee.Etat = TypeEtatCours::Pose;
        AContexte.CreerCousinage(r, *rc, ALien, ARangee.NumeroCours, a * p.Domaine * e, lx, rangee, cFixe);
        if (gereHorsDomaine)
          AContexte.CreerCousinage(r, *rc, ALien, ARangee.NumeroCours, a * p.Domaine * hd, lx, rangee, cHorsDomaine);
      }
      rangee.Etat = TypeEtatCours::APoser;
      rangee.Place = int32_t(nonPlace);
      if (bool(rangee.CoursMobile)) rangee.DomaineCours.Vider();
      if (gereNonPlace && !(np * e).EstVide())
        AContexte.CreerCousinage(r, *rc, ALien, ARangee.NumeroCours, np * e, lx, rangee, cNonPlace);
    });
  }
}

TypeNumerosEtDomaines TEvaluateurCours::GetGenantsDirects(TBaseXiKS& ABaseXi, uint32_t ACours,
                                                          const TypeDomaine& ADomaine, int32_t APlace,
                                                          const TypeDomaine& ADomaineSelfGenantFixe,
                                                          TypeOptionsContrainteKS AOptions) {
  if (APlace < 0) return {};
  ITempsGrille& temps = *ABaseXi.ParametresTemps();
  // At least 1, because it divides the week just below: 60 places a week at 12 a day give 5 days.
  const int32_t placesParJour = std::max(temps.GetPlacesParJour(), 1);
  auto master = std::make_unique<TContexteMasterKS>(ABaseXi, temps.GetNbPlacesSemaine() / placesParJour,
                                                    placesParJour, ADomaine);
  master->SetGrillePlaceUnique(uint32_t(APlace));
  // Read while the master is still held here, before CreerEvaluation takes it over.
  const TypeCoordGrille coord = master->PlaceEnCoord(uint32_t(APlace));
  const std::unique_ptr<TEvaluateurCours> evaluateur = CreateSuperposition(ABaseXi, AOptions);
  // Declared after the evaluator, so freed before it. The 0 asks for the course's own duration.
  const std::unique_ptr<TEvaluationCours> evaluation =
      evaluateur->CreerEvaluation(ACours, std::move(master), 0, ADomaineSelfGenantFixe);
  return evaluation->GetGenantsDirects(coord, ADomaine);
}

KS_CLASSE_DEFINIE(TInitialiseurContexte)
KS_CLASSE_DEFINIE(TEvaluateur)
KS_CLASSE_DEFINIE(TEvaluateurCours)

}  // namespace ks
