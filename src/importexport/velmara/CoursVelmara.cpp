/*
 * Picks the courses an export takes and reshapes them in the base before the files are built.
 * PreparerCoursExportes collects the placed courses of the period, splits them by week, then gives
 * their classes and parts one common group. The split must come first, because it fills
 * AEtat.Cours, which the regrouping walks and which EstCoursExporte later consults. Changes go
 * through the base's services, and Accepte turns a refusal into false so that one course cannot
 * stop the others.
 */
#include "importexport/velmara/CoursVelmara.h"

#include <algorithm>
#include <map>

#include "core/objects/Exception.h"
#include "core/serialisation/Resultat.h"
#include "model/base/BaseXiKS.h"
#include "model/calendrier/Calendrier.h"
#include "model/interfaces/ServiceKS_Cours.h"
#include "model/interfaces/ServiceKS_Groupe.h"
#include "model/parametres/TempsGrille.h"
#include "model/services/AccesseursServices.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_RelationCours.h"
#include "model/tables/TableKS_RelationRessources.h"
#include "model/tables/TableKS_Ressource.h"

namespace ks {

namespace {

// Groups are not counted here: the regrouping replaces only what this accepts, and
// DiagnosticExportCours adds the group kind itself.
bool EstPublic(TypeGenreRessource AGenre) {
  return AGenre == TypeGenreRessource::Classe || AGenre == TypeGenreRessource::TD ||
         AGenre == TypeGenreRessource::Option;
}

// The weeks of ACours on which some linked resource of a kind AGenre stands.
template <class F>
TypeDomaine SemainesAvec(TBaseXiKS& ABase, uint32_t ACours, F AGenre) {
  TypeDomaine semaines;
  for (const uint32_t l : ABase.XiRelationCours()->IdentsParCours(ACours)) {
    const TypeRelationCours& r = ABase.XiRelationCours()->Lire(l);
    if (ABase.XiRessource()->ArticleExiste(r.NumeroRessource) && AGenre(ABase.XiRessource()->Lire(r.NumeroRessource).Genre))
      semaines.AjouterDomaine(r.DomaineRelation);
  }
  // The union of the links' own weeks, not yet limited to the course's weeks; callers intersect it
  // themselves.
  return semaines;
}

// The highest week of a set; 0 when empty.
int32_t DerniereSemaine(const TypeDomaine& ASemaines) {
  for (int32_t s = 52; s >= 1; --s)
    if (ASemaines.Contient(s)) return s;
  return 0;
}
// The search covers weeks 1 to 52, and 0 is no week, so callers rule out an empty set first.
int32_t PremiereSemaine(const TypeDomaine& ASemaines) {
  for (int32_t s = 1; s <= 52; ++s)
    if (ASemaines.Contient(s)) return s;
  return 0;
}

// A service call the services may refuse by raising: false then.
template <class F>
bool Accepte(F AAppel) {
  // Only Exception is turned into false; anything else thrown goes on to the caller. A false from
  // the call itself and a refusal look the same here.
  try {
    return AAppel();
  } catch (const Exception&) {
    return false;
  }
}

// While the course has two exported weeks or more, its last one becomes a
// course of its own; the pieces go to the set only when every split passed.
void ScinderCoursParSemaine(TBaseXiKS& ABase, TEtatExportVelmara& AEtat, uint32_t ACours) {
  const Ptr<IServiceCours> service = ProxyServiceCours(ABase);
  std::vector<uint32_t> morceaux;
  uint32_t reste = ACours;
  for (;;) {
    // Read again on each turn, since reste changes. With exported weeks 3, 4 and 5, week 5 is
    // split off, then week 4, and reste keeps week 3.
    const TypeDomaine semaines = ABase.XiCours()->Lire(reste).DomaineCours * AEtat.Semaines;
    if (semaines.NombreSemaines() < 2) break;
    TypeDomaine derniere;
    derniere.AjouterSemaine(DerniereSemaine(semaines));
    uint32_t dans = 0, hors = 0;
    // A true result from Fractionner counts as a refusal, as does a missing half. The return then
    // leaves AEtat.Cours without this course, and EstCoursExporte turns down a placed course that
    // is not in that set.
    if (!Accepte([&] { return !service->Fractionner(reste, derniere, 1, dans, hors) && dans != 0 && hors != 0; }))
      return;
    morceaux.push_back(dans);
    reste = hors;
  }
  AEtat.Cours.insert(morceaux.begin(), morceaux.end());
  AEtat.Cours.insert(reste);
}

// The course's classes and parts replaced by one group made of them.
void RegrouperPublicsDuCours(TBaseXiKS& ABase, TEtatExportVelmara& AEtat, uint32_t ACours, int32_t& ACompteur,
                             TListeGroupesEtCompositions& AListeGroupes) {
  std::vector<uint32_t> composants;
  bool partie = false;
  for (const uint32_t l : ABase.XiRelationCours()->IdentsParCours(ACours)) {
    const uint32_t r = ABase.XiRelationCours()->Lire(l).NumeroRessource;
    if (!ABase.XiRessource()->ArticleExiste(r)) continue;
    const TypeGenreRessource genre = ABase.XiRessource()->Lire(r).Genre;
    if (!EstPublic(genre)) continue;
    partie = partie || genre != TypeGenreRessource::Classe;
    composants.push_back(r);
  }
  // GroupeDeComposition compares whole vectors, so the components must be sorted and free of
  // duplicates.
  std::sort(composants.begin(), composants.end());
  composants.erase(std::unique(composants.begin(), composants.end()), composants.end());
  // No audience, or one whole class, needs no group. A single TD or option does, and so do two
  // classes.
  if (!partie && composants.size() <= 1) return;
  uint32_t groupe = GroupeDeComposition(ABase, composants);
  if (groupe == 0) {
    const Ptr<IServiceGroupe> service = ServiceGroupe(ABase);
    auto creer = [&](const QString& ANom) {
      return Accepte([&] {
        service->Creer(QString(), ANom, 0, 0x808080, groupe);
        return groupe != 0;
      });
    };
    // A lone part first tries to lend its own name to the group; if that is refused, the numbered
    // names take over, starting with _GR_00001. The counter is shared by the courses of one
    // preparation and moves on even after a refusal, so no number is tried twice.
    bool cree = composants.size() == 1 && creer(ABase.XiRessource()->Lire(composants.front()).Nom);
    // Past the counter's five digits the names run out: the course stays as it was.
    while (!cree && ACompteur <= 99999) cree = creer(QString::asprintf("_GR_%.5d", ACompteur++));
    if (!cree) return;
    AEtat.GroupesCrees.insert(groupe);
    TGroupeEtComposition entree;
    entree.FNomGroupe = ABase.XiRessource()->Lire(groupe).Nom;
    for (const uint32_t c : composants) {
      Accepte([&] {
        service->AjouterComposante(c, groupe);
        return true;
      });
      entree.FTableComposants->AjouterTrie(c);
    }
    AListeGroupes.push_back(std::move(entree));
  }
  const Ptr<IServiceCours> cours = ProxyServiceCours(ABase);
  // Looked up before any link changes, so that a course already linked to the group does not get a
  // second link.
  bool lie = false;
  for (const uint32_t l : ABase.XiRelationCours()->IdentsParCours(ACours))
    lie = lie || ABase.XiRelationCours()->Lire(l).NumeroRessource == groupe;
  for (const uint32_t c : composants)
    if (c != groupe) Accepte([&] {
        cours->SupprimerRelationCoursPourRessource(ACours, c);
        return true;
      });
  if (!lie)
    Accepte([&] {
      uint32_t n = 0;
      cours->CreerRelationCours(ACours, groupe, ABase.XiCours()->Lire(ACours).DomaineCours, false, n);
      return n != 0;
    });
}

}  // namespace

bool CoursPlace(const TypeCours& ACours) {
  return ACours.Etat == TypeEtatCours::Impose || ACours.Etat == TypeEtatCours::TjsPose ||
         ACours.Etat == TypeEtatCours::Pose;
}

TypeDomaine SemainesDuCours(const TypeCours& ACours) {
  return CoursPlace(ACours) ? ACours.DomaineCours : ACours.DomainePotentiel;
}

uint32_t GroupeDeComposition(TBaseXiKS& ABase, const std::vector<uint32_t>& AComposants) {
  // Rebuilt from the links on each call, so a group made for an earlier course is found again and
  // shared. A group without components has no entry, hence an empty AComposants matches nothing.
  std::map<uint32_t, std::vector<uint32_t>> composantsDe;
  for (const uint32_t n : ABase.XiRelationRessources()->GetNumerosArticles()) {
    const TypeRelationRessources& l = ABase.XiRelationRessources()->Lire(n);
    // Every resource also stands linked to itself.
    if (l.GenreRessource1 == TypeGenreRessource::Groupe && l.NumeroRessource2 != l.NumeroRessource1)
      composantsDe[l.NumeroRessource1].push_back(l.NumeroRessource2);
  }
  for (auto& [groupe, composants] : composantsDe) {
    std::sort(composants.begin(), composants.end());
    composants.erase(std::unique(composants.begin(), composants.end()), composants.end());
    if (composants == AComposants) return groupe;
  }
  return 0;
}

bool CoursDansPeriode(TBaseXiKS& ABase, const TEtatExportVelmara& AEtat, const TypeCours& ACours) {
  const TypeDomaine semaines = SemainesDuCours(ACours) * AEtat.Semaines;
  ITempsGrille* temps = ABase.ParametresTemps();
  if (semaines.EstVide() || !temps) return false;
  const TJoursOuvres& jours = temps->JoursOuvres();
  int32_t premierJour = jours.RecupererLePremierJour(), dernierJour = jours.RecupererLeDernierJour();
  // A placed course has one known day: with 20 places per day, place 45 gives grid day 2, then
  // converted to a calendar day. Otherwise the first and last open days bound it.
  if (CoursPlace(ACours) && temps->GetPlacesParJour() > 0) {
    premierJour = dernierJour = jours.IJourDansLaGrilleEnIJourKS(ACours.Place / temps->GetPlacesParJour());
  }
  const TDateTime debut = TJourKS::DateDuJourKSEtDeLaSemaineNumero(temps->PremiereDate(), premierJour, PremiereSemaine(semaines));
  const TDateTime fin = TJourKS::DateDuJourKSEtDeLaSemaineNumero(temps->PremiereDate(), dernierJour, DerniereSemaine(semaines));
  // Two spans meet when each starts no later than the other ends, limits included: a period 100 to
  // 110 meets a course spanning 108 to 115.
  return double(AEtat.DateDebut) <= double(fin) && double(AEtat.DateFin) >= double(debut);
}

uint16_t DiagnosticExportCours(TBaseXiKS& ABase, const TypeCours& ACours) {
  if (ACours.ParenteCours == TypeParenteCours::CoursPere) return 4096;
  const bool notation = ACours.StatusExportationVelmara == TypeStatusExportationVelmara::SPN_ExporterNotation;
  if (!CoursPlace(ACours)) return notation ? 16 : 32;
  const TypeDomaine semaines = ACours.DomaineCours;
  // 64 stands when a graded course has no audience on its weeks. Partial cover by the audience
  // gives 128 and by teachers 512, neither in the mask, while 256 for no teacher is. So 128 + 512
  // = 640 passes the mask 365, and 128 + 256 = 384 does not.
  uint16_t valeur = 64;
  if (!notation) {
    valeur = 0;
  } else {
    // The audience of a course: its classes, parts and groups (a prepared
    // course has its group only).
    const TypeDomaine publics = SemainesAvec(ABase, ACours.Ident, [](TypeGenreRessource G) {
                                  return EstPublic(G) || G == TypeGenreRessource::Groupe;
                                }) * semaines;
    if (!publics.EstVide()) valeur = publics == semaines ? 0 : 128;
  }
  const TypeDomaine professeurs =
      SemainesAvec(ABase, ACours.Ident, [](TypeGenreRessource G) { return G == TypeGenreRessource::Professeur; }) * semaines;
  if (!professeurs.EstVide())
    valeur = uint16_t(valeur + (professeurs == semaines ? 0 : 512));
  else
    valeur = uint16_t(valeur + 256);
  return valeur;
}

bool EstCoursExporte(TBaseXiKS& ABase, const TEtatExportVelmara& AEtat, uint32_t ACours) {
  if (!ABase.XiCours()->ArticleExiste(ACours)) return false;
  const TypeCours& c = ABase.XiCours()->Lire(ACours);
  // A placed course enters only through the set the preparation filled; an unplaced one is judged
  // directly and needs the grading status.
  if (AEtat.Cours.count(ACours) != 0)
    return (DiagnosticExportCours(ABase, c) & cMasqueDiagnosticExport) == 0 && CoursDansPeriode(ABase, AEtat, c);
  return !CoursPlace(c) && c.ParenteCours != TypeParenteCours::CoursPere &&
         c.StatusExportationVelmara == TypeStatusExportationVelmara::SPN_ExporterNotation &&
         CoursDansPeriode(ABase, AEtat, c);
}

void PreparerCoursExportes(TBaseXiKS& ABase, TEtatExportVelmara& AEtat, TListeGroupesEtCompositions& AListeGroupes) {
  // The numbers are gathered before any split, because splitting adds courses to the table being
  // read.
  std::vector<uint32_t> places;
  for (const uint32_t n : ABase.XiCours()->GetNumerosArticles()) {
    const TypeCours& c = ABase.XiCours()->Lire(n);
    if (c.ParenteCours != TypeParenteCours::CoursPere && CoursPlace(c) &&
        c.StatusExportationVelmara != TypeStatusExportationVelmara::SPN_NonExporte && CoursDansPeriode(ABase, AEtat, c))
      places.push_back(n);
  }
  for (const uint32_t n : places) ScinderCoursParSemaine(ABase, AEtat, n);
  int32_t compteur = 1;
  for (const uint32_t n : AEtat.Cours) RegrouperPublicsDuCours(ABase, AEtat, n, compteur, AListeGroupes);
}

}  // namespace ks
