/*
 * Builds and keeps everything an evaluator needs about one evaluated course. The base context
 * takes its weeks and start grid from the master, so each change of course or master goes through
 * Initialiser before anything reads them. The course context then walks the course's link rows,
 * turns them into evaluated resources, and later hangs cousinages on these one call at a time.
 * Objects come from block allocators and their arrays from arenas, so the order in which things
 * are freed, restarted and rebuilt matters. A separate memory of link answers, owned or lent,
 * spares the cousinages from asking the master the same question twice.
 */
#include "placement/contextes/ContexteEval.h"

#include <algorithm>
#include <bit>

#include "core/objects/ChainesRessources.h"
#include "model/base/BaseXiKS.h"
#include "model/requetes/ParcoursCle.h"
#include "model/requetes/RequetesCoursParcours.h"
#include "model/requetes/RequetesParametresTemps.h"
#include "model/requetes/RequetesRessources.h"
#include "model/tables/TableKS_RelationCours.h"
#include "model/tables/TableKS_Ressource.h"

namespace ks {

KS_CHAINE_RESSOURCE(ContexteEval, FonctionnaliteAImplementer, "Pour exploiter cette fonctionnalité il faut l'implémenter.")

namespace {

// Blocks of the arenas: link rows, reporting rooms (the group and a few rooms).
constexpr int32_t cRelationsParBloc = 64;
constexpr int32_t cSallesReportParBloc = 16;

}  // namespace

TContexteEval::TContexteEval(std::unique_ptr<TContexteMaster> AContexteMaster, uint32_t ANumeroEvalue,
                             TypeHoraire ADureeEvaluee)
    : FContexteMaster(std::move(AContexteMaster)) {
  // The master must already be in FContexteMaster here, because Initialiser takes the weeks and
  // the grid from it.
  Initialiser(ANumeroEvalue, ADureeEvaluee);
}

TContexteEval::~TContexteEval() = default;

void TContexteEval::Initialiser(uint32_t ANumeroEvalue, TypeHoraire ADureeEvaluee) {
  FCoursEvalue = ANumeroEvalue;
  FDureeEvaluee = ADureeEvaluee;
  FDomaineEvalue = FContexteMaster->DomaineEvaluation();
  FGrilleEval = FContexteMaster->GrilleEvaluation(ADureeEvaluee);
  // The genants are stored by place of the evaluation grid, which has just been replaced, so the
  // old ones cannot be carried over.
  FGenantsDirects.reset();
}

// Only a derived context knows how to rebuild its evaluated resources, so the base refuses;
// TContexteEvalCours overrides this.
void TContexteEval::Rebrancher(uint32_t, const TypeFiltreRessource&) {
  throw ENotImplemented(ContexteEval_RS_FonctionnaliteAImplementer());
}

// FContexteMaster is null afterwards. GrilleMaster, Initialiser and CreerCousinage all go through
// it, so none of them may be called until Reprendre has put in a new master.
std::unique_ptr<TContexteMaster> TContexteEval::DetacherContexteMaster_() { return std::move(FContexteMaster); }

void TContexteEval::AjouterGenantDirect(const TypeCoordGrille& ACoord, uint32_t ANumeroCousin,
                                        const TypeDomaine& ADomaineCousinage) {
  // Created on the first genant, over the grid as it is now; a course that nothing overlaps never
  // pays for the table.
  if (!FGenantsDirects) FGenantsDirects = std::make_unique<TDomaineParIdParPlace>(FGrilleEval);
  FGenantsDirects->AjouterDomaine(ACoord, ANumeroCousin, ADomaineCousinage);
}

// The base constructor has already run when these members are initialised, which is why
// ContexteMasterKS() can be used to bind FBaseXi.
TContexteEvalCours::TContexteEvalCours(std::unique_ptr<TContexteMasterKS> AContexteMaster, uint32_t ACours,
                                       TypeHoraire ADureeEvaluee, const TypeDomaine& ADomaineSelfGenantFixe)
    : TContexteEval(std::move(AContexteMaster), ACours, ADureeEvaluee),
      FBaseXi(ContexteMasterKS().BaseXi()),
      FDomaineModeleRessource(FDomaineEvalue),
      FDomaineSelfGenantFixe(ADomaineSelfGenantFixe),
      // Read before anything is built: a missing course raises here.
      FContenuCoursEvalue(FBaseXi.XiCours()->Lire(ACours)),
      FAllocateurRessources(false, cObjetsParBloc),
      FAllocateurCousinages(false, cObjetsParBloc),
      FAllocateurRessourcesEvaluees(false, cObjetsParBloc),
      FAreneRelations(cRelationsParBloc),
      FAreneSallesReport(cSallesReportParBloc),
      FAreneDomainesParJour(std::max(1, GrilleMaster().FNbJours) * cObjetsParBloc) {
  // Room for the resources of a usual course at once, rather than by doubling.
  FMappingRessources.reserve(16);
  FRessourcesEvaluees.reserve(8);
  // Comes last because it draws on the allocators and arenas initialised above.
  ConstruireRessourcesEvaluees();
}

TContexteEvalCours::~TContexteEvalCours() = default;

// Looks at the last answer, then does a binary search in the list sorted by number, and only then
// reads the table. There is one object per number, so callers may compare resources by pointer. A
// missing row is not remembered: asking again reads the table again.
TRessourceKS* TContexteEvalCours::GetRessourceKS(uint32_t ANumeroRessource) {
  if (FCacheRessource && FCacheRessource->FNumero == ANumeroRessource) return FCacheRessource;
  auto it = std::lower_bound(FMappingRessources.begin(), FMappingRessources.end(), ANumeroRessource,
                             [](const std::pair<uint32_t, TRessourceKS*>& p, uint32_t n) { return p.first < n; });
  if (it != FMappingRessources.end() && it->first == ANumeroRessource) return FCacheRessource = it->second;
  const TypeRessource* rangee = RangeeOuNil(*FBaseXi.XiRessource(), ANumeroRessource);
  if (!rangee) return nullptr;
  TRessourceKS* ressource = FAllocateurRessources.AllouerObjet();
  ressource->Initialiser(ANumeroRessource, *rangee);
  // The insertion point found by the search keeps the list sorted, which the next search depends
  // on. Only the pairs shift; the objects stay where the allocator put them.
  FMappingRessources.insert(it, {ANumeroRessource, ressource});
  return FCacheRessource = ressource;
}

// ADomaine restricts the potential weeks only. With model weeks 1-10, potential weeks 5-20 and
// ADomaine 8-30, the result is 1-4 plus 8-10: weeks 1-4 stay although ADomaine lacks them.
TypeDomaine TContexteEvalCours::GetDomaineRessource(const TypeDomaine& ADomaine) const {
  const TypeDomaine& potentiel = FContenuCoursEvalue.DomainePotentiel;
  return (FDomaineModeleRessource - potentiel) + (FDomaineModeleRessource * potentiel * ADomaine);
}

TRessourceEvalueeKS* TContexteEvalCours::NouvelleRessourceEvaluee(const TRessourceKS& ARessource,
                                                                 std::span<const uint32_t> ARelations,
                                                                 const TypeDomaine& ADomainePresence,
                                                                 const TypeDomaine& ADomainePresenceParEcho) {
  TRessourceEvalueeKS* evaluee = FAllocateurRessourcesEvaluees.AllouerObjet();
  evaluee->Initialiser(ARessource, ARelations, ADomainePresence, ADomainePresenceParEcho);
  return evaluee;
}

// Works in two passes: the first makes the evaluated resources of ordinary rows and collects what
// concerns room groups, the second makes one evaluated resource per group. Clearing
// FRessourcesEvaluees drops pointers without freeing the objects, so the caller must have freed
// them or set them aside.
void TContexteEvalCours::ConstruireRessourcesEvaluees() {
  FRessourcesEvaluees.clear();
  FGroupes.clear();
  FRelationsGroupes.clear();
  FSallesGroupes.clear();
  // The room groups in the order met (the same course gives the same order).
  auto indiceGroupe = [this](TRessourceKS* AGroupe) {
    // Comparing pointers is enough, since GetRessourceKS answers the same object for the same
    // number.
    for (std::size_t i = 0; i < FGroupes.size(); ++i)
      if (FGroupes[i].Groupe == AGroupe) return i;
    FGroupes.push_back({AGroupe, {}, {}});
    return FGroupes.size() - 1;
  };
  const TRequetesSalles& salles = *FBaseXi.Requetes().Salles;
  FBaseXi.Requetes().Cours->ParcourirLiensDeCours(FCoursEvalue, [&](uint32_t ALien, const TypeRelationCours& ARangee) {
    TRessourceKS* ressource = GetRessourceKS(ARangee.NumeroRessource);
    if (!ressource || ressource->FContenu.Genre == TypeGenreRessource::Groupe) return;
    if (ressource->EstGroupeSalles()) {
      const std::size_t g = indiceGroupe(ressource);
      FRelationsGroupes.push_back({g, ALien});
      // A group may be linked by several rows; their weeks add up here, and its evaluated resource
      // waits for the second pass.
      FGroupes[g].DomaineGroupe.AjouterDomaine(ARangee.DomaineRelation);
      return;
    }
    const std::span<uint32_t> relations = FAreneRelations.Allouer(1);
    relations[0] = ALien;
    TRessourceEvalueeKS* evaluee = NouvelleRessourceEvaluee(*ressource, relations, ARangee.DomaineRelation, {});
    FRessourcesEvaluees.push_back(evaluee);
    if (ressource->FContenu.Genre != TypeGenreRessource::Salle) return;
    TRessourceKS* groupe = GetRessourceKS(salles.GetGroupeDeSalles(ressource->FNumero));
    // Without a group resource the room remains an ordinary evaluated resource and reports on
    // nothing.
    if (!groupe) return;
    const std::size_t g = indiceGroupe(groupe);
    // The room's link row now serves twice: in the room's own evaluated resource and among the
    // relations of its group.
    FRelationsGroupes.push_back({g, ALien});
    FGroupes[g].DomaineGroupeParEcho.AjouterDomaine(ARangee.DomaineRelation);
    FSallesGroupes.push_back({g, evaluee});
  });
  for (std::size_t g = 0; g < FGroupes.size(); ++g) {
    const TInfoGroupe& info = FGroupes[g];
    // Counted beforehand because the arena hands out an array of fixed size, which the loop below
    // fills exactly.
    const auto nombreRelations =
        std::count_if(FRelationsGroupes.begin(), FRelationsGroupes.end(), [g](const auto& p) { return p.first == g; });
    const std::span<uint32_t> relations = FAreneRelations.Allouer(int32_t(nombreRelations));
    std::size_t k = 0;
    for (const auto& [groupe, relation] : FRelationsGroupes)
      if (groupe == g) relations[k++] = relation;
    // With the group's own rows over weeks 1-10 and its rooms' rows over 5-15, presence is 1-15
    // and echo is 11-15.
    TRessourceEvalueeKS* evaluee =
        NouvelleRessourceEvaluee(*info.Groupe, relations, info.DomaineGroupe + info.DomaineGroupeParEcho,
                                 info.DomaineGroupeParEcho - info.DomaineGroupe);
    const auto nombreSalles =
        std::count_if(FSallesGroupes.begin(), FSallesGroupes.end(), [g](const auto& p) { return p.first == g; });
    // One more than the rooms, for the group itself, which is declared first.
    evaluee->DefinirStockageSallesReportGroupe(FAreneSallesReport.Allouer(int32_t(nombreSalles) + 1));
    evaluee->DeclarerSalleReportGroupe(evaluee);
    for (const auto& [groupe, salle] : FSallesGroupes)
      if (groupe == g) evaluee->DeclarerSalleReportGroupe(salle);
    FRessourcesEvaluees.push_back(evaluee);
  }
}

// Filters out what would not be recorded, places the cousin on the grid, works out the linked
// weeks day by day where the kind of resource needs them, then creates and declares the object.
// Callers must expect nil as an ordinary answer.
TCousinageKS* TContexteEvalCours::CreerCousinage(TRessourceEvalueeKS& ARessourceEvaluee,
                                                 TRessourceKS& ARessourceCousine, uint32_t ANumeroRelation,
                                                 uint32_t ANumeroCours, const TypeDomaine& ADomaineCousinage,
                                                 std::span<const TypeIntervalDateTime> AIntervallesLien,
                                                 const TypeCours& AContenuCours, TypeDependanceCousinage ADependance) {
  if (ADomaineCousinage.EstVide()) return nullptr;
  // A kind the resource does not record is refused by its declaration:
  // known before anything is built for it.
  if (!ARessourceEvaluee.DependanceGeree(ADependance)) return nullptr;
  const TContexteMasterKS& master = ContexteMasterKS();
  // Place is converted for the placed states only; a cousin in another state gets the off-grid
  // coordinate, which the day tests below have to cope with.
  const TypeCoordGrille coord =
      cEtatsCoursPoses.Contient(AContenuCours.Etat) ? master.PlaceEnCoord(uint32_t(AContenuCours.Place))
                                                     : TypeCoordGrille::HorsGrille();
  const TypeGenreRessource genre = ARessourceEvaluee.FContenu.Genre;
  std::span<TypeDomaine> parJour;
  // Stays at the full weeks for resources and dependences that need no detail by day; parJour is
  // then empty.
  TypeDomaine memeJour = ADomaineCousinage;
  if ((genre == TypeGenreRessource::Classe || genre == TypeGenreRessource::TD ||
       genre == TypeGenreRessource::Option) &&
      (ADependance == TypeDependanceCousinage::cFixe || ADependance == TypeDependanceCousinage::cHorsDomaine)) {
    const int32_t jours = GrilleMaster().FNbJours;
    parJour = FAreneDomainesParJour.Allouer(jours);
    // DomaineLien day by day, the link between the two resources looked up once.
    const bool toujoursLiees = ToujoursLiees(ARessourceEvaluee.FNumero, ARessourceCousine.FNumero);
    // The memory uses the cousin's day as an index, so a day outside the grid must not reach it.
    // Such cousins, and empty interval lists, ask the master directly.
    const bool memorise = !toujoursLiees && !AIntervallesLien.empty() && coord.Jour >= 0 && coord.Jour < jours;
    const std::span<const TypeDomaine> semainesLien =
        memorise ? FMemoireLiens->SemainesLien(master, AIntervallesLien, coord.Jour) : std::span<const TypeDomaine>();
    // The remembered weeks cover the whole year and are cut to this cousinage here: linked weeks
    // 1-20 with cousinage weeks 10-30 give 10-20. The master's direct answer already receives the
    // cousinage's weeks.
    for (int32_t d = 0; d < jours; ++d)
      parJour[std::size_t(d)] =
          toujoursLiees ? ADomaineCousinage
          : memorise    ? semainesLien[std::size_t(d)] * ADomaineCousinage
                        : master.DomaineJoursDansIntervalles(d, coord.Jour, ADomaineCousinage, AIntervallesLien);
    // An off-grid cousin shares no day with the evaluated course, hence no weeks.
    memeJour = coord.Jour >= 0 && coord.Jour < jours ? parJour[std::size_t(coord.Jour)] : cDomaineVide;
  }
  TCousinageKS* cousinage = FAllocateurCousinages.AllouerObjet();
  cousinage->Initialiser(FBaseXi, &ARessourceEvaluee, &ARessourceCousine, ANumeroRelation, ANumeroCours, coord,
                         ADomaineCousinage, memeJour, parJour, AContenuCours);
  // The resource can still refuse a cousinage whose kind it records; the object then goes back to
  // the allocator and the caller gets nil.
  if (!ARessourceEvaluee.DeclarerCousinage(cousinage, ADependance)) {
    FAllocateurCousinages.DetruireObjet(cousinage);
    return nullptr;
  }
  return cousinage;
}

bool TMemoireLiensCousinages::ToujoursLiees(const TContexteMasterKS& AMaster, uint32_t ARess1, uint32_t ARess2) {
  // The first number fills the high 32 bits of the key and the second the low ones: (3, 5) gives
  // 12884901893. The pair (5, 3) is a separate entry.
  const auto [it, nouveau] = FToujoursLiees.try_emplace((uint64_t(ARess1) << 32) | ARess2, false);
  if (nouveau) it->second = AMaster.SontToujoursLiees(ARess1, ARess2);
  return it->second;
}

std::span<const TypeDomaine> TMemoireLiensCousinages::SemainesLien(const TContexteMasterKS& AMaster,
                                                                   std::span<const TypeIntervalDateTime> AIntervalles,
                                                                   int32_t AJour2) {
  const int32_t jours = AMaster.GrilleMaster().FNbJours;
  // The tables are sized by the number of days, so they cannot serve another grid. FJours starts
  // at 0, which sends the first call through here as well. The always-linked answers do not depend
  // on days and are kept.
  if (jours != FJours) {
    FSemainesLiens.clear();
    FSemainesParEmpreinte.clear();
    FJours = jours;
  }
  // The hash mixes the number of intervals and the bits of their dates, in order. It only narrows
  // the search: the intervals themselves are compared below, so two sets with the same hash keep
  // separate entries.
  uint64_t empreinte = AIntervalles.size();
  for (const TypeIntervalDateTime& i : AIntervalles)
    empreinte = (empreinte ^ std::bit_cast<uint64_t>(double(i.DateDebut))) * 0x9E3779B97F4A7C15ull ^
                std::bit_cast<uint64_t>(double(i.DateFin));
  TSemainesLien* entree = nullptr;
  for (auto [it, fin] = FSemainesParEmpreinte.equal_range(std::size_t(empreinte)); it != fin && !entree; ++it)
    if (IntervallesIdentiques(FSemainesLiens[it->second].Intervalles, AIntervalles))
      entree = &FSemainesLiens[it->second];
  if (!entree) {
    // The index is taken before the push, so it is that of the entry about to be added. An index
    // stays right when the vector grows, where a pointer would not.
    FSemainesParEmpreinte.emplace(std::size_t(empreinte), FSemainesLiens.size());
    FSemainesLiens.push_back({TIntervalDatetimeDynArray(AIntervalles.begin(), AIntervalles.end()),
                              std::vector<TypeDomaine>(std::size_t(jours) * std::size_t(jours)),
                              std::vector<uint8_t>(std::size_t(jours), 0)});
    entree = &FSemainesLiens.back();
  }
  // One row per AJour2: with 5 days and AJour2 = 2, elements 10 to 14, where element 13 is for day
  // 3 with day 2.
  const std::span<TypeDomaine> semaines =
      std::span<TypeDomaine>(entree->Semaines).subspan(std::size_t(AJour2) * std::size_t(jours), std::size_t(jours));
  if (!entree->Calculees[std::size_t(AJour2)]) {
    // Over every week: the cousinage's weeks are taken from it afterwards.
    for (int32_t d = 0; d < jours; ++d)
      semaines[std::size_t(d)] = AMaster.DomaineJoursDansIntervalles(d, AJour2, cDomaineComplet, AIntervalles);
    // Set once the whole row is filled; the other rows of the entry wait until their own day is
    // asked.
    entree->Calculees[std::size_t(AJour2)] = 1;
  }
  return semaines;
}

// The hash table holds indices into FSemainesLiens, so the two must be emptied together.
void TMemoireLiensCousinages::Vider() {
  FToujoursLiees.clear();
  FSemainesLiens.clear();
  FSemainesParEmpreinte.clear();
  FJours = 0;
}

// Resources already read stay in FMappingRessources and are reused, so this is only right while
// their rows have not changed.
void TContexteEvalCours::Reprendre(std::unique_ptr<TContexteMasterKS> AContexteMaster, uint32_t ACours,
                                   TypeHoraire ADureeEvaluee, const TypeDomaine& ADomaineSelfGenantFixe) {
  // The new course is read first: a missing one leaves the context as it was.
  const TypeCours nouveau = FBaseXi.XiCours()->Lire(ACours);
  // The evaluated resources and cousinages hold arrays in the arenas, so they go before the arenas
  // start handing out the same storage again.
  for (TRessourceEvaluee* r : FRessourcesEvaluees)
    static_cast<TRessourceEvalueeKS*>(r)->FreeAvecCousinages(FAllocateurRessourcesEvaluees, FAllocateurCousinages);
  FRessourcesEvaluees.clear();
  FAreneRelations.Recommencer();
  FAreneSallesReport.Recommencer();
  FAreneDomainesParJour.Recommencer();
  // FBaseXi is a reference bound at construction and does not follow the master: the new one must
  // be over the same base.
  FContexteMaster = std::move(AContexteMaster);
  Initialiser(ACours, ADureeEvaluee);
  FDomaineModeleRessource = FDomaineEvalue;
  FDomaineSelfGenantFixe = ADomaineSelfGenantFixe;
  FContenuCoursEvalue = nouveau;
  FEstRebranche = false;
  // Only the context's own memory is emptied; a lent one is left to whoever lent it.
  FMemoireLiensPropre.Vider();
  // Last, since it reads the course number set by Initialiser and fills the restarted arenas.
  ConstruireRessourcesEvaluees();
}

void TContexteEvalCours::Rebrancher(uint32_t ANumeroEvalue, const TypeFiltreRessource& AFiltreRessource) {
  // The new course is read first: a missing one leaves the context as it was.
  const TypeCours nouveau = FBaseXi.XiCours()->Lire(ANumeroEvalue);
  FMemoireLiensPropre.Vider();
  // Kept before Initialiser overwrites it: the transfer below needs both course numbers.
  const uint32_t ancien = FCoursEvalue;
  FEstRebranche = true;
  Initialiser(ANumeroEvalue, FDureeEvaluee);
  FContenuCoursEvalue = nouveau;
  std::vector<TRessourceEvaluee*> anciennes;
  // Sets the old evaluated resources aside, so that the rebuild's clear does not lose them. The
  // arenas are not restarted as in Reprendre, because these objects still use their arrays while
  // the new ones are built.
  anciennes.swap(FRessourcesEvaluees);
  ConstruireRessourcesEvaluees();
  for (TRessourceEvaluee* a : anciennes) {
    auto* old = static_cast<TRessourceEvalueeKS*>(a);
    // A resource the filter turns down skips the transfer, and its cousinages are freed with it.
    if (!AFiltreRessource || AFiltreRessource(*old))
      for (TRessourceEvaluee* n : FRessourcesEvaluees)
        if (old->TransfererCousinagesSiJumelles(FBaseXi, ancien, ANumeroEvalue, *static_cast<TRessourceEvalueeKS*>(n)))
          break;
    // Runs after the transfer, so only the cousinages that no new twin took are freed here.
    old->FreeAvecCousinages(FAllocateurRessourcesEvaluees, FAllocateurCousinages);
  }
}

KS_CLASSE_DEFINIE(TContexteEval)
KS_CLASSE_DEFINIE(TContexteEvalCours)

}  // namespace ks
