#include "placement/conformite/ElevesEnCommun.h"

#include <algorithm>
#include <array>
#include <bit>
#include <memory>
#include <set>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/serialisation/Resultat.h"
#include "core/text/Collation.h"
#include "core/text/RoutinesTexte.h"
#include "database/base/TransactionBase.h"
#include "database/distant/ResultatsTableau.h"
#include "model/base/BaseXiKS.h"
#include "model/caches/CacheLiens.h"
#include "model/interfaces/ServiceKS_Cours.h"
#include "model/interfaces/ServiceKS_Eleve.h"
#include "model/interfaces/ServiceKS_Ressource.h"
#include "model/parametres/ParametresKS_Temps.h"
#include "model/parametres/TempsGrille.h"
#include "model/requetes/ParcoursCle.h"
#include "model/requetes/RequetesCours.h"
#include "model/requetes/RequetesCoursParcours.h"
#include "model/requetes/RequetesEleves.h"
#include "model/requetes/RequetesParametresTemps.h"
#include "model/requetes/RequetesRessources.h"
#include "model/requetes/RequetesRessourcesCours.h"
#include "model/requetes/RequetesVisuIndividu.h"
#include "model/services/AccesseursServices.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_RelationCours.h"
#include "model/tables/TableKS_RelationRessourceEleve.h"
#include "model/tables/TableKS_RelationRessourcePartition.h"
#include "model/tables/TableKS_Ressource.h"
#include "placement/conformite/SuperpositionsConformite.h"
#include "placement/cours/RequetesCoursRessources.h"

namespace ks {

KS_CHAINE_RESSOURCE(ElevesEnCommun, InteractionEntrePromotions, "Interaction entre promotions")
KS_CHAINE_RESSOURCE(ElevesEnCommun, RefusRetrait, "L'étudiant %s n'a pas pu être retiré de %s : %s")
KS_CHAINE_RESSOURCE(ElevesEnCommun, RefusDepositionnement, "Le cours %u n'a pas pu être dépositionné : %s")
KS_CHAINE_RESSOURCE(ElevesEnCommun, RefusSuppressionLien, "Le lien entre %s et %s n'a pas pu être supprimé : %s")
KS_CHAINE_RESSOURCE(ElevesEnCommun, PartieDisparue,
                    "La promotion ou le TD %u n'existe plus : relancez la recherche des étudiants en commun.")
KS_CHAINE_RESSOURCE(ElevesEnCommun, EleveDisparu,
                    "L'étudiant %u n'appartient plus à %s : relancez la recherche des étudiants en commun.")

TypeEtatDuLien EtatDuLienDe(bool AManuel, bool AAuto, bool AAutoToutelAnnee) {
  if (!AAuto) return AManuel ? TypeEtatDuLien::Main : TypeEtatDuLien::Rien;
  if (AManuel) return AAutoToutelAnnee ? TypeEtatDuLien::MainEtBonhommeNoir : TypeEtatDuLien::MainEtBonhommeGris;
  return AAutoToutelAnnee ? TypeEtatDuLien::BonhommeNoir : TypeEtatDuLien::BonhommeGris;
}

bool EtatAvecLienManuel(TypeEtatDuLien AEtat) {
  return AEtat == TypeEtatDuLien::Main || AEtat == TypeEtatDuLien::MainEtBonhommeNoir ||
         AEtat == TypeEtatDuLien::MainEtBonhommeGris;
}

void TypeResultMiseEnConformite::Init() {
  AActionAnnulee = false;
  ANombreCoursDepositionnes = 0;
  ANombreGroupesModifies = 0;
  ANombreCoursModifies = 0;
  AListeGroupeAExtraire.Clear();
  AListeCoursAExtraire.Clear();
}

namespace {

// Values by the number of a row: in an array up to a bound (the numbers of
// a table are dense: its count and a few holes), in a hash table beyond; a
// number not met yet reads as a value made by default. References stay.
template <class T>
class TParNumeroConformite {
 public:
  explicit TParNumeroConformite(std::size_t ABorne) : FValeurs(ABorne) {}
  T& operator[](uint32_t ANumero) { return ANumero < FValeurs.size() ? FValeurs[ANumero] : FAutres[ANumero]; }

 private:
  std::vector<T> FValeurs;
  std::unordered_map<uint32_t, T> FAutres;
};

// The message of a refusal: an exception's, or a result's.
QString MessageRefusConformite(const std::exception& AErreur) {
  if (const auto* e = dynamic_cast<const Exception*>(&AErreur)) return e->Message();
  return QString::fromUtf8(AErreur.what());
}

// A result in error raised as its exception.
void LeverSiErreurConformite(const Ptr<IResultat>& AResultat) {
  if (AResultat && AResultat->EstErreur()) throw Exception(AResultat->GetMessage());
}

const TypeParametresAffichage cOptionsLibellePartie{TypeParametreAffichage::PAI_Diplome,
                                                    TypeParametreAffichage::PAI_NomTDOpt,
                                                    TypeParametreAffichage::PAI_NomDiplome};

}  // namespace

// ---------------------------------------------------------------------------

TDonneesEleveEnCommun::TDonneesEleveEnCommun(TBaseXiKS& ABaseXi, const TypeParametresAffichage& AParamsAffEtudiant,
                                             const TypeParametresAffichage& AParamsAffPromo)
    : TDonneesEleveEnCommun(ABaseXi, AParamsAffEtudiant, AParamsAffPromo, false) {}

TDonneesEleveEnCommun::TDonneesEleveEnCommun(TBaseXiKS& ABaseXi, const TypeParametresAffichage& AParamsAffEtudiant,
                                             const TypeParametresAffichage& AParamsAffPromo, bool APourAffichage)
    : FXiB(ABaseXi),
      FParamsAffEtudiant(AParamsAffEtudiant),
      FParamsAffPromo(AParamsAffPromo),
      FPourAffichage(APourAffichage) {}

TDonneesEleveEnCommun::~TDonneesEleveEnCommun() = default;

bool TDonneesEleveEnCommun::Initialiser(std::span<const uint32_t> ATabClasses, bool AUniquementPromoDuTableau,
                                        bool AArretPremierPartieEleveEnCommun, bool AUniquementLiensAuto) {
  FPaires.clear();
  FEleves.clear();
  FPromosAvecEntete.clear();
  FPairesDansTable.clear();
  FOrdreAJour = false;
  FTabPromos.assign(ATabClasses.begin(), ATabClasses.end());
  FUniquementPromoDuTableau = AUniquementPromoDuTableau;
  FUniquementLiensAuto = AUniquementLiensAuto;
  // Both read the placed courses of the parts once for the search.
  TSuperpositionsConformite superpositions(FXiB);
  ConstruireCoursDansLiens(superpositions);
  const bool arrete = ConstruireCouples(AArretPremierPartieEleveEnCommun, superpositions);
  return arrete || FPaires.size() > 1;
}

void TDonneesEleveEnCommun::ConstruireCoursDansLiens(TSuperpositionsConformite& ASuperpositions) {
  FCoursDansLiens.clear();
  FIndexCoursDansLiens.clear();
  FPartiesDansLiens.clear();
  FLiensDansLiens.clear();
  TCacheLiens* cache = FXiB.GetCacheLiens();
  if (!cache) return;
  TCardinalDynArray liens;
  if (FUniquementPromoDuTableau) {
    TCardinalDynArray parties;
    for (uint32_t promo : FTabPromos)
      for (uint32_t partie : FXiB.Requetes().Classes->ListeTDEtOptionsDeClasse(promo)) parties.push_back(partie);
    liens = cache->NumerosArticlesLiensCalculesDeRessourceNumero(parties, FUniquementLiensAuto);
  } else {
    liens = FUniquementLiensAuto ? cache->NumerosArticlesLiensAutos() : cache->NumerosArticlesLiensCalcules();
  }
  TRequetesCours& requetesCours = *FXiB.Requetes().Cours;
  TRequetesParametresTemps& temps = requetesCours.ParametresTemps();
  TRequetesLiensPartie& liensPartie = *FXiB.Requetes().LiensPartie;
  // The day and the weeks of each placed course of a part (its dates with
  // the part: that day in each of those weeks), made once per search from
  // the part's placed courses: a part falls under every link it has. A
  // father, an unplaced or a missing course has no dates.
  // Each keeps, once it meets a link, its entry: the course's row and the
  // part, with the links the part falls under in it.
  struct TCoursEtSemaines {
    uint32_t Cours;
    int32_t Jour;
    TypeDomaine Semaines;
    int32_t Entree = -1;
  };
  struct TCoursDePartie {
    bool Lus = false;
    std::vector<TCoursEtSemaines> Cours;
  };
  TParNumeroConformite<TCoursDePartie> coursDesParties(std::size_t(FXiB.XiRessource()->NombreArticles()) + 64);
  auto coursDePartie = [&](uint32_t APartie) -> std::vector<TCoursEtSemaines>& {
    TCoursDePartie& trouve = coursDesParties[APartie];
    std::vector<TCoursEtSemaines>& liste = trouve.Cours;
    if (!std::exchange(trouve.Lus, true))
      for (const TSuperpositionsConformite::TCoursPlace& c : ASuperpositions.CoursPlaces(APartie).Cours) {
        if (c.EstPere) continue;
        if (liste.empty() || liste.back().Cours != c.Cours)
          liste.push_back({c.Cours, temps.JourKSDePlace(c.Place), cDomaineVide, -1});
        liste.back().Semaines = liste.back().Semaines + c.DomaineRelation * c.DomaineCours;
      }
    return liste;
  };
  // A course meets a link when one of its dates lies in one of the link's
  // intervals: when its weeks meet the weeks whose day of that name lies in
  // them (the same dates to the bit), computed once per search for each set
  // of intervals and day (the links of a base share few sets of dates).
  struct TSemainesDesJours {
    std::array<TypeDomaine, 8> Semaines;  // by day (1 Monday ... 7 Sunday)
    uint8_t Calculees = 0;                // bit d: day d computed
  };
  std::unordered_map<uint64_t, std::vector<std::pair<TIntervalDatetimeDynArray, TSemainesDesJours>>> semainesParDates;
  auto semainesDesJours = [&](const TIntervalDatetimeDynArray& AIntervalles) -> TSemainesDesJours& {
    uint64_t empreinte = AIntervalles.size();
    for (const TypeIntervalDateTime& i : AIntervalles)
      empreinte = (empreinte ^ std::bit_cast<uint64_t>(double(i.DateDebut))) * 0x9E3779B97F4A7C15ull ^
                  std::bit_cast<uint64_t>(double(i.DateFin));
    auto& entrees = semainesParDates[empreinte];
    for (auto& [intervalles, semaines] : entrees)
      if (IntervallesIdentiques(intervalles, AIntervalles)) return semaines;
    entrees.emplace_back(AIntervalles, TSemainesDesJours{});
    return entrees.back().second;
  };
  auto semainesLe = [&](TSemainesDesJours& ASemaines, const TIntervalDatetimeDynArray& AIntervalles,
                        int32_t AJour) -> TypeDomaine {
    if (AJour < 0 || AJour >= 8) return liensPartie.DomaineDesJoursDansIntervalles(AIntervalles, AJour, AJour);
    if (!(ASemaines.Calculees & (1u << AJour))) {
      ASemaines.Semaines[std::size_t(AJour)] = liensPartie.DomaineDesJoursDansIntervalles(AIntervalles, AJour, AJour);
      ASemaines.Calculees = uint8_t(ASemaines.Calculees | (1u << AJour));
    }
    return ASemaines.Semaines[std::size_t(AJour)];
  };
  // Each (course, part) entry met, in the order met: its row, its part and
  // how many links it holds; each link met under an entry, in the order met.
  struct TEntree {
    uint32_t Ligne;
    uint32_t Partie;
    uint32_t Nombre = 0;
  };
  std::vector<TEntree> entrees;
  std::vector<std::pair<uint32_t, uint32_t>> rencontres;  // (entry, link)
  bool liensCroissants = true;
  uint32_t lienAvant = 0;
  FIndexCoursDansLiens.assign(std::size_t(FXiB.XiCours()->NombreArticles()) + 1, 0);
  for (uint32_t lien : liens) {
    TypeLienCalcule l;
    if (!cache->TryGetLienCalcule(lien, l)) continue;
    liensCroissants = liensCroissants && lien > lienAvant;
    lienAvant = lien;
    TSemainesDesJours& semainesDuLien = semainesDesJours(l.IntervallesDates);
    for (uint32_t partie : {l.NumeroRessource1, l.NumeroRessource2}) {
      for (TCoursEtSemaines& c : coursDePartie(partie)) {
        if (c.Semaines.EstDisjoint(semainesLe(semainesDuLien, l.IntervallesDates, c.Jour))) continue;
        if (c.Entree < 0) {
          if (c.Cours >= FIndexCoursDansLiens.size())
            FIndexCoursDansLiens.resize(std::max<std::size_t>(c.Cours + 1, 2 * FIndexCoursDansLiens.size()), 0);
          uint32_t& position = FIndexCoursDansLiens[c.Cours];
          if (position == 0) {
            FCoursDansLiens.push_back(TypeCoursDansLiensRessources{c.Cours, {}});
            position = uint32_t(FCoursDansLiens.size());
          }
          c.Entree = int32_t(entrees.size());
          entrees.push_back({position - 1, partie});
        }
        ++entrees[std::size_t(c.Entree)].Nombre;
        rencontres.emplace_back(uint32_t(c.Entree), lien);
      }
    }
  }
  // Each entry's links side by side, in the order met (ascending when the
  // links came ascending; else sorted), without repeats (a link whose two
  // parts are one meets it twice).
  std::vector<uint32_t> debutEntree(entrees.size() + 1, 0);
  for (std::size_t k = 0; k < entrees.size(); ++k) debutEntree[k + 1] = debutEntree[k] + entrees[k].Nombre;
  FLiensDansLiens.resize(rencontres.size());
  {
    std::vector<uint32_t> rempli(debutEntree.begin(), debutEntree.end() - 1);
    for (const auto& [entree, lien] : rencontres) FLiensDansLiens[rempli[entree]++] = lien;
  }
  // Each row's parts side by side, ascending (a course has few).
  std::vector<uint32_t> debutLigne(FCoursDansLiens.size() + 1, 0);
  for (const TEntree& e : entrees) ++debutLigne[e.Ligne + 1];
  for (std::size_t k = 0; k < FCoursDansLiens.size(); ++k) debutLigne[k + 1] += debutLigne[k];
  FPartiesDansLiens.resize(entrees.size());
  {
    std::vector<uint32_t> rempli(debutLigne.begin(), debutLigne.end() - 1);
    for (std::size_t k = 0; k < entrees.size(); ++k) {
      uint32_t* premier = FLiensDansLiens.data() + debutEntree[k];
      uint32_t* dernier = premier + entrees[k].Nombre;
      if (!liensCroissants) std::sort(premier, dernier);
      dernier = std::unique(premier, dernier);
      FPartiesDansLiens[rempli[entrees[k].Ligne]++] =
          TypeLiensDePartie{entrees[k].Partie, std::span<const uint32_t>(premier, dernier)};
    }
  }
  for (std::size_t k = 0; k < FCoursDansLiens.size(); ++k) {
    TypeLiensDePartie* premier = FPartiesDansLiens.data() + debutLigne[k];
    TypeLiensDePartie* dernier = FPartiesDansLiens.data() + debutLigne[k + 1];
    std::sort(premier, dernier,
              [](const TypeLiensDePartie& A, const TypeLiensDePartie& B) { return A.Partie < B.Partie; });
    FCoursDansLiens[k].DictLiensRessources = TDictLiensRessources(std::span<const TypeLiensDePartie>(premier, dernier));
  }
}

std::span<const uint32_t> TDictLiensRessources::Liens(uint32_t APartie) const {
  for (const TypeLiensDePartie& p : FParties)
    if (p.Partie == APartie) return p.Liens;
  return {};
}

bool TDonneesEleveEnCommun::ConstruireCouples(bool AArretPremierPartieEleveEnCommun,
                                              TSuperpositionsConformite& ASuperpositions) {
  TCacheLiens* cache = FXiB.GetCacheLiens();
  if (!cache || FCoursDansLiens.empty()) return false;
  TSuperpositionsConformite& superpositions = ASuperpositions;
  TRequetesRessources& requetesRessources = *FXiB.Requetes().Ressources;
  FAnneeRecherche = AnneeGrille();
  // A link is handled once it gave its pair; a link whose course meets
  // nothing is tried again with its other courses.
  // The links asked are those of the courses in links.
  const std::size_t borneLiens =
      FLiensDansLiens.empty() ? 0 : std::size_t(*std::max_element(FLiensDansLiens.begin(), FLiensDansLiens.end())) + 1;
  TParNumeroConformite<uint8_t> liensTraites(borneLiens);
  // Read once per search: the promotion of each part, each link's parts and
  // the promotion of its pair (0 across promotions), the pairs of parts
  // found without students in common, and the pairs already in the table (a
  // pair found again, through another link or course, adds nothing; the
  // promotion of a pair follows from its parts).
  struct TRattachementLu {
    bool Lu = false;
    uint32_t Rattachement = 0;
  };
  TParNumeroConformite<TRattachementLu> rattachements(std::size_t(FXiB.XiRessource()->NombreArticles()) + 64);
  auto rattachementDe = [&](uint32_t APartie) {
    TRattachementLu& r = rattachements[APartie];
    if (!r.Lu) r = {true, requetesRessources.GetRessourceDeRattachement(APartie)};
    return r.Rattachement;
  };
  struct TLienLu {
    bool Lu = false;
    bool Existe = false;
    uint32_t Ressource1 = 0;
    uint32_t Ressource2 = 0;
    uint32_t Promo = 0;
  };
  TParNumeroConformite<TLienLu> liensLus(borneLiens);
  auto lienLu = [&](uint32_t ALien) -> const TLienLu& {
    TLienLu& lu = liensLus[ALien];
    if (!lu.Lu) {
      lu.Lu = true;
      TypeLienCalcule l;
      if (cache->TryGetLienCalcule(ALien, l)) {
        const uint32_t promo = rattachementDe(l.NumeroRessource1);
        const uint32_t promo2 = rattachementDe(l.NumeroRessource2);
        lu = {true, true, l.NumeroRessource1, l.NumeroRessource2, promo2 == promo ? promo : 0};
      }
    }
    return lu;
  };
  auto clePaire = [](uint32_t A, uint32_t B) { return (uint64_t(A) << 32) | B; };
  std::unordered_set<uint64_t> sansEleves;  // (part, other part)
  std::unordered_set<uint64_t> couples;     // (part 1, part 2) of the pairs in the table
  TElevesEnCommunParRessource elevesEnCommun(*FXiB.Requetes().Eleves);
  // The placed courses of each linked part, read once per search. The
  // evaluation names a part only through a placed course of it whose time
  // touches the evaluated course's place (same day, slots that meet): the
  // parts with none are not asked, whatever the weeks.
  const int32_t nbHoraires = superpositions.NbHoraires();
  TXiCours& tableCours = *FXiB.XiCours();
  auto peutRencontrer = [&](const TypeCours& ACours, uint32_t APartie) {
    const std::vector<TSuperpositionsConformite::TCoursPlace>& places = superpositions.CoursPlaces(APartie).Cours;
    const int32_t jour = ACours.Place / nbHoraires, horaire = ACours.Place % nbHoraires;
    return std::any_of(places.begin(), places.end(), [&](const TSuperpositionsConformite::TCoursPlace& P) {
      return P.Jour == jour && P.Horaire < horaire + ACours.Duree && horaire < P.Horaire + P.Duree;
    });
  };
  // The parts at the other end of the links of a course's row not yet
  // handled, ascending without repeats, less those whose courses cannot
  // meet it: the only resources whose courses the evaluation looks at.
  std::vector<uint32_t> parties;
  auto partiesARegarder = [&](uint32_t ACours, const TypeCoursDansLiensRessources& ARangee) {
    parties.clear();
    for (const auto& [partie, liensPartie] : ARangee.DictLiensRessources)
      for (uint32_t lien : liensPartie) {
        if (liensTraites[lien]) continue;
        const TLienLu& l = lienLu(lien);
        if (l.Existe) parties.push_back(partie == l.Ressource1 ? l.Ressource2 : l.Ressource1);
      }
    std::sort(parties.begin(), parties.end());
    parties.erase(std::unique(parties.begin(), parties.end()), parties.end());
    const TypeCours* cours = RangeeOuNil(tableCours, ACours);
    if (!cours || cours->Place < 0) return parties;  // the evaluation says nothing anyway
    std::erase_if(parties, [&](uint32_t P) { return !peutRencontrer(*cours, P); });
    return parties;
  };
  for (const TypeCoursDansLiensRessources& rangee : FCoursDansLiens) {
    const uint32_t cours = rangee.NumeroCours;
    int32_t etatDiagnostic = 0;  // 0 not yet, 1 diagnosed, -1 nothing to diagnose
    for (const auto& [partie, liensPartie] : rangee.DictLiensRessources) {
      // The relation between the course and the part, looked up at the
      // part's first link still to ask (none: no link of the part counts).
      bool relation = false;
      bool relationLue = false;
      TypeDomaine domaineRelation;
      for (uint32_t lien : liensPartie) {
        if (liensTraites[lien]) continue;
        const TLienLu& l = lienLu(lien);
        if (!l.Existe) continue;
        const uint32_t promo = l.Promo;
        if (FUniquementLiensAuto && promo != 0 &&
            (!FXiB.XiRessource()->ArticleExiste(promo) || !FXiB.XiRessource()->Lire(promo).LiensSelonEleves))
          continue;
        if (!relationLue) {
          relationLue = true;
          // The course is placed: all its rows with the part are among the
          // part's placed courses; exactly one makes the relation.
          int32_t nombre = 0;
          for (const TSuperpositionsConformite::TCoursPlace& c : superpositions.CoursPlaces(partie).Cours)
            if (c.Cours == cours && ++nombre == 1) domaineRelation = c.DomaineRelation;
          relation = nombre == 1;
        }
        if (!relation) break;
        if (etatDiagnostic == 0)
          etatDiagnostic =
              superpositions.DiagnostiquerDirect(cours, cDomaineComplet, partiesARegarder(cours, rangee)) ? 1 : -1;
        if (etatDiagnostic < 0) break;
        const uint32_t autre = partie == l.Ressource1 ? l.Ressource2 : l.Ressource1;
        if (!superpositions.Rencontre(autre, domaineRelation) || sansEleves.contains(clePaire(partie, autre)))
          continue;
        if (couples.contains(clePaire(l.Ressource1, l.Ressource2))) {
          liensTraites[lien] = 1;
          continue;
        }
        const TCardinalDynArray eleves = elevesEnCommun.ListeElevesEnCommun(partie, autre);
        if (eleves.empty()) {
          sansEleves.insert(clePaire(partie, autre));
          continue;
        }
        const uint32_t partie1 = l.Ressource1, partie2 = l.Ressource2;
        AjouterCoupleEtEleves(promo, partie1, eleves, partie2);
        couples.insert(clePaire(partie1, partie2));
        if (AArretPremierPartieEleveEnCommun && FPaires.size() > 1) return true;
        liensTraites[lien] = 1;
      }
    }
  }
  return false;
}

TIntervalDatetimeDynArray TDonneesEleveEnCommun::AnneeGrille() const {
  // The year grid as the links cache reads it (first to last date).
  TIntervalDatetimeDynArray annee;
  if (auto* temps = dynamic_cast<TParametresTemps*>(FXiB.Parametres(TypeParametresKS::pkTemps)))
    temps->GetIntervallesAnnee(annee);
  else
    annee = IntervallesAnnee(FXiB);
  return annee;
}

bool TDonneesEleveEnCommun::AutoToutelAnnee(std::span<const TypeIntervalDateTime> AIntervalles,
                                            std::span<const TypeIntervalDateTime> AAnnee) {
  // One interval over the whole grid: the student queries end an open
  // membership on the grid's last Sunday, the time parameters on its last
  // working day, so covering the year is what counts.
  return AIntervalles.size() == 1 && AAnnee.size() == 1 && AIntervalles[0].DateDebut <= AAnnee[0].DateDebut &&
         AIntervalles[0].DateFin >= AAnnee[0].DateFin;
}

void TDonneesEleveEnCommun::AjouterCoupleEtEleves(uint32_t APromo, uint32_t APartie1,
                                                  std::span<const uint32_t> AEleves, uint32_t APartie2) {
  const TRequetesVisuKS& visu = FXiB.RequetesVisu();
  if (FPromosAvecEntete.insert(APromo).second) {
    TypePartieEleveEnCommun t;
    t.NumeroClasse = APromo;
    t.EstUneClasse = true;
    if (FPourAffichage) {
      if (APromo == 0) {
        t.ParamsAffichage = TypeParametresAffichage{TypeParametreAffichage::PAI_NomDiplome};
        t.NomEtCouleurClasse.GenreRessource = TypeGenreRessource::Classe;
        t.NomEtCouleurClasse.NomClasseOuGroupe = ElevesEnCommun_RS_InteractionEntrePromotions();
      } else {
        t.ParamsAffichage = FParamsAffPromo;
        t.NomEtCouleurClasse = visu.Ressources->NomEtCouleurPromo(APromo, FParamsAffPromo, FParamsAffPromo);
      }
    }
    FPaires.push_back(std::move(t));
    FOrdreAJour = false;
  }
  // The pair's promotion follows from its parts: one row per pair of parts.
  if (!FPairesDansTable.insert((uint64_t(APartie1) << 32) | APartie2).second) return;

  TCacheLiens& cache = *FXiB.GetCacheLiens();
  TXiRelationRessourcePartition& partitions = *FXiB.XiRelationRessourcePartition();
  TypePartieEleveEnCommun p;
  p.NumeroClasse = APromo;
  p.NumeroPartition1 = partitions.NumeroPartitionDeRessource(APartie1);
  p.NumeroPartie1 = APartie1;
  p.NumeroPartition2 = partitions.NumeroPartitionDeRessource(APartie2);
  p.NumeroPartie2 = APartie2;
  p.EstLienManuel = cache.IlExisteUnLienManuelEntreLesRessources(APartie1, APartie2);
  p.EstLienAuto = cache.IlExisteUnLienAutoEntreLesRessources(APartie1, APartie2);
  if (p.EstLienAuto) p.IntervallesDatesLien = cache.DatesValiditeDuLienAuto(APartie1, APartie2);
  p.EtatDuLien = EtatDuLienDe(p.EstLienManuel, p.EstLienAuto, AutoToutelAnnee(p.IntervallesDatesLien, FAnneeRecherche));
  p.EtatDuLienDepart = p.EtatDuLien;
  if (FPourAffichage) {
    TypeParametresAffichage options = FParamsAffPromo;
    options.Inclure(TypeParametreAffichage::PAI_Partition);
    if (APromo == 0)
      options.Inclure(TypeParametreAffichage::PAI_Diplome);
    else
      options.Exclure(TypeParametreAffichage::PAI_Diplome);
    p.ParamsAffichage = options;
    p.NomEtCouleurPartie1 = visu.Ressources->NomEtCouleurPromo(APartie1, options, options);
    p.NomEtCouleurPartie2 = visu.Ressources->NomEtCouleurPromo(APartie2, options, options);
    p.StrNomPartie1 = visu.Classe->Libelle(APartie1, options, QStringLiteral(" - "));
    p.StrNomPartie2 = visu.Classe->Libelle(APartie2, options, QStringLiteral(" - "));
  }
  FPaires.push_back(std::move(p));
  FOrdreAJour = false;
  const uint32_t numeroPaire = uint32_t(FPaires.size());
  for (uint32_t eleve : AEleves) {
    TypeEleveEnCommun e;
    e.NumeroPartieEleve = numeroPaire;
    e.NumeroEleve = eleve;
    if (FPourAffichage) {
      e.StrEleve = visu.Eleve->Libelle(eleve, FParamsAffEtudiant);
      e.IntervallesDatesLien =
          FXiB.Requetes().Eleves->GetIntervallesDatePresenceEnCommunDeLEtudiant(APartie2, APartie1, eleve);
    }
    FEleves.push_back(std::move(e));
  }
}

// --- the tables ---

const TypePartieEleveEnCommun* TDonneesEleveEnCommun::PartieEleveEnCommun(uint32_t ANumero) const {
  return ANumero >= 1 && ANumero <= FPaires.size() ? &FPaires[ANumero - 1] : nullptr;
}

const TypeEleveEnCommun* TDonneesEleveEnCommun::EleveEnCommun(uint32_t ANumero) const {
  return ANumero >= 1 && ANumero <= FEleves.size() ? &FEleves[ANumero - 1] : nullptr;
}

const std::vector<uint32_t>& TDonneesEleveEnCommun::PartiesDansOrdreAffichage() const {
  if (!FOrdreAJour) {
    FOrdreAffichage.resize(FPaires.size());
    for (std::size_t i = 0; i < FPaires.size(); ++i) FOrdreAffichage[i] = uint32_t(i + 1);
    auto cle = [this](uint32_t n) {
      const TypePartieEleveEnCommun& p = FPaires[n - 1];
      return std::make_tuple(p.NumeroClasse, p.NumeroPartition1, p.NumeroPartie1, p.NumeroPartition2,
                             p.NumeroPartie2);
    };
    std::stable_sort(FOrdreAffichage.begin(), FOrdreAffichage.end(),
                     [&](uint32_t a, uint32_t b) { return cle(a) < cle(b); });
    FOrdreAJour = true;
  }
  return FOrdreAffichage;
}

std::vector<uint32_t> TDonneesEleveEnCommun::ElevesDePartie(uint32_t ANumeroPartieEleve) const {
  std::vector<uint32_t> eleves;
  for (std::size_t i = 0; i < FEleves.size(); ++i)
    if (FEleves[i].NumeroPartieEleve == ANumeroPartieEleve) eleves.push_back(uint32_t(i + 1));
  std::stable_sort(eleves.begin(), eleves.end(), [this](uint32_t a, uint32_t b) {
    const TypeEleveEnCommun& x = FEleves[a - 1];
    const TypeEleveEnCommun& y = FEleves[b - 1];
    const int32_t c = ComparerTextes(x.StrEleve, y.StrEleve);
    if (c != 0) return c < 0;
    if (x.EtatCoches != y.EtatCoches) return x.EtatCoches < y.EtatCoches;
    return x.NumeroEleve < y.NumeroEleve;
  });
  return eleves;
}

void TDonneesEleveEnCommun::SetEtatDuLien(uint32_t ANumeroPartie, TypeEtatDuLien AEtat) {
  if (ANumeroPartie >= 1 && ANumeroPartie <= FPaires.size()) FPaires[ANumeroPartie - 1].EtatDuLien = AEtat;
}

// --- the user's choices ---

void TDonneesEleveEnCommun::ModifierRelationElevePartie(uint32_t ANumeroPartie, uint32_t ANumeroEleveEnCommun,
                                                        int32_t ADroiteOuGauche) {
  const TypePartieEleveEnCommun* paire = PartieEleveEnCommun(ANumeroPartie);
  const TypeEleveEnCommun* ligne = EleveEnCommun(ANumeroEleveEnCommun);
  if (!paire || paire->EstUneClasse || !ligne) return;
  const uint32_t partie = ADroiteOuGauche == 1 ? paire->NumeroPartie1 : paire->NumeroPartie2;
  const uint32_t eleve = ligne->NumeroEleve;
  // Every pair that shows the part, on either side, follows the click.
  std::set<uint32_t> pairesChangees;
  for (TypeEleveEnCommun& e : FEleves) {
    if (e.NumeroEleve != eleve) continue;
    const TypePartieEleveEnCommun& p = FPaires[e.NumeroPartieEleve - 1];
    if (p.NumeroPartie1 == partie)
      e.EtatCochesEdites ^= cCochePartie1;
    else if (p.NumeroPartie2 == partie)
      e.EtatCochesEdites ^= cCochePartie2;
    else
      continue;
    pairesChangees.insert(e.NumeroPartieEleve);
  }
  for (uint32_t n : pairesChangees) {
    TypePartieEleveEnCommun& p = FPaires[n - 1];
    const bool enCommun = IlExisteAuMoinsUnEleveEnCommunPourPartieNumero(n);
    if ((p.EtatDuLien == TypeEtatDuLien::BonhommeNoir || p.EtatDuLien == TypeEtatDuLien::BonhommeGris) && !enCommun) {
      p.EtatDuLien = TypeEtatDuLien::Rien;
    } else if (p.EtatDuLien == TypeEtatDuLien::Rien && enCommun && p.EstLienAuto) {
      // Only a pair whose automatic link the unticking had hidden gets its
      // icon back: a manual link the user took away stays away.
      const TIntervalDatetimeDynArray dates =
          FXiB.Requetes().Eleves->GetIntervallesDatePresenceEnCommunDesEtudiants(p.NumeroPartie1, p.NumeroPartie2, 0);
      p.EtatDuLien =
          AutoToutelAnnee(dates, AnneeGrille()) ? TypeEtatDuLien::BonhommeNoir : TypeEtatDuLien::BonhommeGris;
    }
  }
}

bool TDonneesEleveEnCommun::IlExisteAuMoinsUnEleveEnCommunPourPartieNumero(uint32_t ANumeroPartieEleve) const {
  return std::any_of(FEleves.begin(), FEleves.end(), [&](const TypeEleveEnCommun& e) {
    return e.NumeroPartieEleve == ANumeroPartieEleve && e.EtatCoches == cCochesDeuxParties &&
           e.EtatCochesEdites == cCochesDeuxParties;
  });
}

int32_t TDonneesEleveEnCommun::NombreElevesCommunPourLaPartieNumero(uint32_t ANumeroPartieSelectionne) const {
  return int32_t(std::count_if(FEleves.begin(), FEleves.end(), [&](const TypeEleveEnCommun& e) {
    return e.NumeroPartieEleve == ANumeroPartieSelectionne && e.EtatCochesEdites == cCochesDeuxParties;
  }));
}

int32_t TDonneesEleveEnCommun::NombreElementsTableElevesEnCommunPourPartieNumero(
    uint32_t ANumeroPartieSelectionne) const {
  return int32_t(std::count_if(FEleves.begin(), FEleves.end(), [&](const TypeEleveEnCommun& e) {
    return e.NumeroPartieEleve == ANumeroPartieSelectionne;
  }));
}

// --- applying them ---

void TDonneesEleveEnCommun::ValiderLesModificationsSurLesEleves() {
  // Each (student, part) once, in row order: a student unticked from a part
  // shows in every pair of that part.
  std::vector<std::pair<uint32_t, uint32_t>> retraits;
  std::set<std::pair<uint32_t, uint32_t>> vus;
  for (const TypeEleveEnCommun& e : FEleves) {
    if (e.EtatCochesEdites == e.EtatCoches) continue;
    const TypePartieEleveEnCommun& p = FPaires[e.NumeroPartieEleve - 1];
    auto retirer = [&](uint32_t APartie) {
      if (vus.insert({e.NumeroEleve, APartie}).second) retraits.emplace_back(e.NumeroEleve, APartie);
    };
    if ((e.EtatCoches & cCochePartie1) && !(e.EtatCochesEdites & cCochePartie1)) retirer(p.NumeroPartie1);
    if ((e.EtatCoches & cCochePartie2) && !(e.EtatCochesEdites & cCochePartie2)) retirer(p.NumeroPartie2);
  }
  if (retraits.empty()) return;
  const TRequetesVisuKS& visu = FXiB.RequetesVisu();
  const Ptr<IServiceEleve> service = ServiceEleve(FXiB);
  for (const auto& [eleve, partie] : retraits) {
    try {
      LeverSiErreurConformite(
          service->RetirerDeLaRessource(eleve, partie, true, TypeOptionOperationTableau::OOT_ContinuerSiErreur));
    } catch (const std::exception& e) {
      throw Exception(Format(
          ElevesEnCommun_RS_RefusRetrait(),
          visu.Eleve->Libelle(eleve, {TypeParametreAffichage::PAI_Nom, TypeParametreAffichage::PAI_Prenom}),
          visu.Classe->Libelle(partie, cOptionsLibellePartie, QStringLiteral(" - ")), MessageRefusConformite(e)));
    }
  }
  TSuperpositionsConformite superpositions(FXiB);
  ConstruireCoursDansLiens(superpositions);
}

const TypeCoursDansLiensRessources* TDonneesEleveEnCommun::CoursDansLiensDe(uint32_t ACours) const {
  const uint32_t position = ACours < FIndexCoursDansLiens.size() ? FIndexCoursDansLiens[ACours] : 0;
  return position == 0 ? nullptr : &FCoursDansLiens[position - 1];
}

bool TDonneesEleveEnCommun::CoursEnConflit(uint32_t ACours, uint32_t APartieDuCours, const TypeDomaine& ADomaineRelation,
                                           uint32_t APartie1, uint32_t APartie2) {
  const TypeCoursDansLiensRessources* rangee = CoursDansLiensDe(ACours);
  TCacheLiens* cache = FXiB.GetCacheLiens();
  if (!rangee || !cache) return false;
  // A link between the two parts, under part 1, else under part 2.
  auto lienEntre = [&](uint32_t APartie) {
    for (uint32_t lien : rangee->DictLiensRessources.Liens(APartie)) {
      TypeLienCalcule l;
      if (cache->TryGetLienCalcule(lien, l) &&
          ((l.NumeroRessource1 == APartie1 && l.NumeroRessource2 == APartie2) ||
           (l.NumeroRessource1 == APartie2 && l.NumeroRessource2 == APartie1)))
        return true;
    }
    return false;
  };
  if (!lienEntre(APartie1) && !lienEntre(APartie2)) return false;
  // A course of one part meets a course of the other one (a course meeting
  // another of its own part is no matter of students in common).
  const uint32_t autre = APartieDuCours == APartie1 ? APartie2 : APartie1;
  TSuperpositionsConformite superpositions(FXiB);
  return superpositions.Diagnostiquer(ACours, ADomaineRelation, {autre}) &&
         superpositions.Rencontre(autre, cDomaineComplet);
}

void TDonneesEleveEnCommun::MettreLesCoursEnConformite() {
  const TRequetesVisuKS& visu = FXiB.RequetesVisu();
  TXiRelationCours& relations = *FXiB.XiRelationCours();
  for (std::size_t i = 0; i < FPaires.size(); ++i) {
    const TypePartieEleveEnCommun p = FPaires[i];
    if (p.EstUneClasse) continue;
    if (p.EtatDuLien != TypeEtatDuLien::Rien) {
      for (uint32_t partie : {p.NumeroPartie1, p.NumeroPartie2}) {
        for (uint32_t relation : relations.IdentsParRessource(partie)) {
          if (!relations.ArticleExiste(relation)) continue;
          const TypeRelationCours r = relations.Lire(relation);
          if (!CoursEnConflit(r.NumeroCours, partie, r.DomaineRelation, p.NumeroPartie1, p.NumeroPartie2)) continue;
          try {
            const uint32_t cours[] = {r.NumeroCours};
            TCardinalDynArray destination;
            LeverSiErreurConformite(ProxyServiceCours(FXiB)->DepositionnerTableau(
                cours, false, cDomaineComplet, 0, destination,
                TypeOptionOperationTableau::OOT_ContinuerSiErreurRetourSucces));
          } catch (const std::exception& e) {
            throw Exception(Format(ElevesEnCommun_RS_RefusDepositionnement(), r.NumeroCours,
                                   MessageRefusConformite(e)));
          }
          ++NbCoursDepositionnes;
          LstCoursAExt.Add(r.NumeroCours);
        }
      }
    }
    const bool lienManuelRetire =
        ((p.EtatDuLien == TypeEtatDuLien::Rien && p.EtatDuLienDepart == TypeEtatDuLien::Main) ||
         (p.EtatDuLien == TypeEtatDuLien::BonhommeNoir && p.EtatDuLienDepart == TypeEtatDuLien::MainEtBonhommeNoir) ||
         (p.EtatDuLien == TypeEtatDuLien::BonhommeGris && p.EtatDuLienDepart == TypeEtatDuLien::MainEtBonhommeGris));
    if (lienManuelRetire) {
      try {
        ProxyServiceRessource(FXiB)->SupprimerLien(p.NumeroPartie1, p.NumeroPartie2);
      } catch (const std::exception& e) {
        throw Exception(Format(ElevesEnCommun_RS_RefusSuppressionLien(),
                               visu.Classe->Libelle(p.NumeroPartie1, cOptionsLibellePartie, QStringLiteral(" - ")),
                               visu.Classe->Libelle(p.NumeroPartie2, cOptionsLibellePartie, QStringLiteral(" - ")),
                               MessageRefusConformite(e)));
      }
    }
  }
}

QString TDonneesEleveEnCommun::VerifierRangees() const {
  TXiRessource& ressources = *FXiB.XiRessource();
  TXiRelationRessourceEleve& appartenances = *FXiB.XiRelationRessourceEleve();
  for (const TypePartieEleveEnCommun& p : FPaires) {
    if (p.EstUneClasse) continue;
    for (uint32_t partie : {p.NumeroPartie1, p.NumeroPartie2})
      if (!ressources.ArticleExiste(partie)) return Format(ElevesEnCommun_RS_PartieDisparue(), partie);
  }
  for (const TypeEleveEnCommun& e : FEleves) {
    if (e.EtatCochesEdites == e.EtatCoches) continue;
    const TypePartieEleveEnCommun& p = FPaires[e.NumeroPartieEleve - 1];
    for (uint32_t partie : {p.NumeroPartie1, p.NumeroPartie2}) {
      const uint32_t bit = partie == p.NumeroPartie1 ? cCochePartie1 : cCochePartie2;
      if (!(e.EtatCoches & bit) || (e.EtatCochesEdites & bit)) continue;
      if (!FXiB.XiEleve()->ArticleExiste(e.NumeroEleve) ||
          appartenances.IdentsParEleveEtRessource(e.NumeroEleve, partie).empty())
        return Format(ElevesEnCommun_RS_EleveDisparu(), e.NumeroEleve,
                      FXiB.RequetesVisu().Classe->Libelle(partie, cOptionsLibellePartie, QStringLiteral(" - ")));
    }
  }
  return {};
}

QString TDonneesEleveEnCommun::Valider() {
  const QString perime = VerifierRangees();
  if (!perime.isEmpty()) return perime;
  // One nested transaction of the base for the whole validation: what
  // survives a crash is the caller's business (the envelope commits or
  // not); a refusal here rolls back every row the services wrote.
  Ptr<ITransactionBase> transaction;
  if (FXiB.TransactionBase()) FXiB.DebuterTransaction(false, transaction);
  const uint32_t nbAvant = NbCoursDepositionnes;
  const TypeEnsembleCardinal lstAvant = LstCoursAExt;
  try {
    ValiderLesModificationsSurLesEleves();
    MettreLesCoursEnConformite();
  } catch (const std::exception& e) {
    if (transaction) transaction->Rollback();
    NbCoursDepositionnes = nbAvant;
    LstCoursAExt = lstAvant;
    TSuperpositionsConformite superpositions(FXiB);
    ConstruireCoursDansLiens(superpositions);
    return MessageRefusConformite(e);
  }
  if (transaction) transaction->Commit();
  return {};
}

// ---------------------------------------------------------------------------

namespace {

// Shows the window until the end of the scope, also when an exception passes.
class TGardeAttenteConformite {
 public:
  explicit TGardeAttenteConformite(IFenetreAttenteConformite* AFenetre) : FFenetre(AFenetre) {
    if (FFenetre) FFenetre->Afficher();
  }
  ~TGardeAttenteConformite() {
    if (FFenetre) FFenetre->Masquer();
  }
  TGardeAttenteConformite(const TGardeAttenteConformite&) = delete;
  TGardeAttenteConformite& operator=(const TGardeAttenteConformite&) = delete;

 private:
  IFenetreAttenteConformite* FFenetre;
};

const TypeParametresAffichage cOptionsPromoConformite{TypeParametreAffichage::PAI_Diplome,
                                                      TypeParametreAffichage::PAI_NomTDOpt,
                                                      TypeParametreAffichage::PAI_NomDiplome};
const TypeParametresAffichage cOptionsEtudiantConformite{TypeParametreAffichage::PAI_Nom,
                                                         TypeParametreAffichage::PAI_Prenom};

}  // namespace

bool IlExisteDesElevesEnCommunEnConflit(TBaseXiKS& ABaseXi, std::span<const uint32_t> ATabClasses,
                                        bool AUniquementPromoDuTableau, bool AUniquementLiensAuto,
                                        IFenetreAttenteConformite* AFenetreAttente) {
  TGardeAttenteConformite attente(AFenetreAttente);
  TDonneesEleveEnCommun donnees(ABaseXi, cOptionsEtudiantConformite, cOptionsPromoConformite);
  donnees.Initialiser(ATabClasses, AUniquementPromoDuTableau, true, AUniquementLiensAuto);
  return donnees.NombreElementPartieEleveEnCommun() > 1;
}

bool MettreEnConformiteElevesEnCommun(TBaseXiKS& ABaseXi, std::span<const uint32_t> ATabClasses,
                                      IFicheElevesEnCommuns* AFiche, bool AUniquementPromoDuTableau,
                                      bool AUniquementLiensAuto, TypeResultMiseEnConformite& AResultat,
                                      IFenetreAttenteConformite* AFenetreAttente) {
  AResultat.Init();
  std::unique_ptr<TDonneesEleveEnCommun> donnees;
  {
    TGardeAttenteConformite attente(AFenetreAttente);
    if (AFiche)
      donnees = std::make_unique<TDonneesEleveEnCommunPourAffichage>(ABaseXi, cOptionsEtudiantConformite,
                                                                     cOptionsPromoConformite);
    else
      donnees = std::make_unique<TDonneesEleveEnCommun>(ABaseXi, cOptionsEtudiantConformite, cOptionsPromoConformite);
    donnees->Initialiser(ATabClasses, AUniquementPromoDuTableau, AFiche == nullptr, AUniquementLiensAuto);
  }
  if (donnees->NombreElementPartieEleveEnCommun() < 2) {
    AResultat.Init();
    return false;
  }
  if (AFiche) {
    AFiche->SetDonneesElevesEnCommun(static_cast<TDonneesEleveEnCommunPourAffichage*>(donnees.get()));
    AFiche->AfficherMiseEnConformite(AResultat);
  }
  return true;
}

}  // namespace ks
