// The availabilities of the resources' service: unavailable and wished
// places added and removed week by week (a room of a group clipped to its
// group's unavailabilities, a group keeping what its rooms need), their bulk
// forms, the copy of a class's onto its TDs and options, the copy between
// two resources and the defaults of new teachers and classes.
#include <QString>
#include <algorithm>
#include <exception>
#include <optional>
#include <utility>
#include <vector>

#include "core/objects/Exception.h"
#include "database/distant/ResultatsTableau.h"
#include "database/resultats/ResultatsNetBase.h"
#include "database/resultats/ResultatsOperations.h"
#include "database/services/ServiceBase.h"
#include "model/base/BaseXiKS.h"
#include "model/calendrier/Domaine.h"
#include "model/parametres/ParametresKS_IndispoParDefaut.h"
#include "model/parametres/TempsGrille.h"
#include "model/requetes/ParcoursCle.h"
#include "model/requetes/RequetesAnnulationCalendrier.h"
#include "model/requetes/RequetesKS.h"
#include "model/requetes/RequetesRessources.h"
#include "model/services/IntervallesDisponibilite.h"
#include "model/tables/TableKS_DisponibiliteRessource.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/utilisateurs/UtilisateurConnecte.h"
#include "placement/pose/ProtectionSalles.h"
#include "services/timetable/ServiceRessource.h"

namespace ks {

namespace {

using GRD = TypeGenreRessource;
using RMI = TypeResultatModificationDisponibilite;

template <class R>
[[noreturn]] void LeverDisponibiliteRessource() {
  Nouveau<R>()->CreerException()->Declencher();
}

// One inclusive range of places of the week.
struct TIntervalleDispo {
  int32_t Debut;
  int32_t Fin;
};

}  // namespace

// The grid's figures an availability request is read against (read once
// for a bulk call).
struct TServiceRessource::TGrilleDispo {
  int32_t ParJour = 0;
  int32_t ParSemaine = 0;
  TypeDomaine Verrouillees;
};

// What a request checked and read before its first write.
struct TServiceRessource::TDemandeDispo {
  TGrilleDispo Grille;
  std::vector<TIntervalleDispo> Demandes;
  bool Protegee = false;  // a room protected against the caller (nothing below read)
  TypeDomaine Semaines;   // the asked weeks but the locked ones
  bool GroupeDeSalles = false;
  uint32_t Groupe = 0;  // the group a room's addition is cut to
  bool UneEdition = false;  // one edit of the resource's rows, reading no other resource's
};

namespace {

using TGrilleDispo = TServiceRessource::TGrilleDispo;

TGrilleDispo GrilleDispo(TBaseXiKS& ABase) {
  TGrilleDispo g;
  if (ITempsGrille* temps = ABase.ParametresTemps()) {
    g.ParJour = temps->GetPlacesParJour();
    g.ParSemaine = temps->GetNbPlacesSemaine();
    g.Verrouillees = DomaineVerrouillageGrille(*temps);
  }
  return g;
}

// The request as intervals: one when it is a single day or whole days,
// else one per day. A day or place outside the grid is refused before
// anything; the last place may be the next day's first (a copied row that
// runs over midnight).
std::vector<TIntervalleDispo> IntervallesDemandes(const TGrilleDispo& AGrille, int32_t APremierJour,
                                                  int32_t ADernierJour, int32_t APlaceJourDebut,
                                                  int32_t APlaceJourFin, bool& AParJour) {
  const int32_t p = AGrille.ParJour;
  if (p <= 0 || APremierJour < 0 || ADernierJour < APremierJour || APlaceJourDebut < 0 || APlaceJourDebut >= p ||
      APlaceJourFin < APlaceJourDebut || APlaceJourFin > p ||
      int64_t(APlaceJourFin) + int64_t(ADernierJour) * p >= AGrille.ParSemaine)
    LeverDisponibiliteRessource<TResultatBaseModificationElementImpossible>();
  AParJour = !(APremierJour == ADernierJour || (APlaceJourDebut == 0 && APlaceJourFin == p - 1));
  if (!AParJour) return {{APlaceJourDebut + APremierJour * p, APlaceJourFin + ADernierJour * p}};
  std::vector<TIntervalleDispo> jours;
  for (int32_t d = APremierJour; d <= ADernierJour; ++d) jours.push_back({APlaceJourDebut + d * p, APlaceJourFin + d * p});
  return jours;
}

}  // namespace

bool TServiceRessource::SalleProtegeeContreAppelant(uint32_t ARessource) {
  IGestionUtilisateurConnecte* gestion = BaseXiKS()->GestionUtilisateurConnecte();
  if (!gestion || gestion->NumeroUtilisateurConnecte() == 0) return false;
  return SalleProtegeeContreUtilisateurCourant(*BaseXiKS(), ARessource);
}

void TServiceRessource::LireDemandeDispo(bool AAjout, uint32_t ARessource, TypeGenreDisponibilite AGenre,
                                         const TypeDomaine& ADomaine, int32_t APremierJour, int32_t ADernierJour,
                                         int32_t APlaceJourDebut, int32_t APlaceJourFin, const TGrilleDispo* AGrille,
                                         TDemandeDispo& ADemande) {
  TBaseXiKS& base = *BaseXiKS();
  VerifierArticleModifiable(TableRessources(), ARessource);
  // Read in place: the resources' table does not change in this call.
  const TypeRessource& r = base.XiRessource()->Lire(ARessource);
  ExigerDroitRessource(r.Genre, TypeActionRessource::Modifier);
  if (AGenre != TypeGenreDisponibilite::GRVoeu && AGenre != TypeGenreDisponibilite::GRDisponibilite)
    LeverDisponibiliteRessource<TResultatBaseContexteIncorrect>();
  ADemande.Grille = AGrille ? *AGrille : GrilleDispo(base);
  bool parJour = false;
  ADemande.Demandes =
      IntervallesDemandes(ADemande.Grille, APremierJour, ADernierJour, APlaceJourDebut, APlaceJourFin, parJour);
  // A room protected against the caller: answered, not raised, so that a
  // bulk call counts it and goes on.
  ADemande.Protegee = r.Genre == GRD::Salle && SalleProtegeeContreAppelant(ARessource);
  if (ADemande.Protegee) return;
  ADemande.Semaines = ADomaine * cDomaineComplet - ADemande.Grille.Verrouillees;
  ADemande.GroupeDeSalles = r.Genre == GRD::Salle && r.NombreSalles > 1;
  ADemande.Groupe = AAjout && AGenre == TypeGenreDisponibilite::GRDisponibilite && r.Genre == GRD::Salle &&
                            !ADemande.GroupeDeSalles
                        ? base.Requetes().Salles->GetGroupeDeSalles(ARessource)
                        : 0;
  // One interval without a group to follow is one edit of the rows, which
  // keeps its own writes together: it needs no level of its own.
  ADemande.UneEdition = ADemande.Demandes.size() == 1 && ADemande.Groupe == 0 &&
                        !(!AAjout && AGenre == TypeGenreDisponibilite::GRDisponibilite && ADemande.GroupeDeSalles);
}

Ptr<IResultat> TServiceRessource::ModifierUneDisponibilite(bool AAjout, uint32_t ARessource,
                                                           TypeGenreDisponibilite AGenre, const TypeDomaine& ADomaine,
                                                           int32_t APremierJour, int32_t ADernierJour,
                                                           int32_t APlaceJourDebut, int32_t APlaceJourFin,
                                                           TypeResultatModificationDisponibilite& AResultat,
                                                           const TGrilleDispo* AGrille) {
  TBaseXiKS& base = *BaseXiKS();
  AResultat = RMI::RMI_Erreur;
  TDemandeDispo demande;
  LireDemandeDispo(AAjout, ARessource, AGenre, ADomaine, APremierJour, ADernierJour, APlaceJourDebut, APlaceJourFin,
                   AGrille, demande);
  if (demande.Protegee) {
    AResultat = RMI::RMI_Protege;
    return Nouveau<TResultatBaseDroitsInsuffisants>();
  }
  const TGrilleDispo& grille = demande.Grille;
  const std::vector<TIntervalleDispo>& demandes = demande.Demandes;
  const TypeDomaine& semaines = demande.Semaines;
  const bool groupeDeSalles = demande.GroupeDeSalles;
  const uint32_t groupe = demande.Groupe;
  TXiDisponibiliteRessource& dispos = *base.XiDisponibiliteRessource();
  TRequetesSalles& salles = *base.Requetes().Salles;
  Ptr<IResultat> ignore;
  // Every row this call writes goes in one transaction (a refusal midway
  // leaves the resource as it was; a crash before the call's commit too);
  // one edit keeps its own writes together.
  std::optional<TTransactionService> transaction;
  if (!demande.UneEdition) transaction.emplace(*this);
  if (AAjout) {
    if (groupe == 0) {
      AResultat = RMI::RMI_OK;
      for (const TIntervalleDispo& i : demandes)
        AjouterDisponibiliteRessource(ARessource, i.Debut, ignore, AGenre, semaines, i.Fin);
    } else {
      // A room's unavailability lies within its group's: each asked range is
      // cut to the group's rows; done in full when a row covers it on every
      // asked week.
      const TCardinalDynArray lignes =
          dispos.IdentsParRessourceEtGenre(groupe, TypeGenreDisponibilite::GRDisponibilite);
      int32_t couverts = 0;
      for (const TIntervalleDispo& i : demandes) {
        bool couvert = false;
        for (const uint32_t l : lignes) {
          const TypeDisponibiliteRessource d = dispos.Lire(l);
          if (d.DomaineDisponibilite.EstDisjoint(semaines) || d.PlaceFin < i.Debut || d.PlaceDebut > i.Fin) continue;
          if (d.PlaceDebut <= i.Debut && d.PlaceFin >= i.Fin && d.DomaineDisponibilite >= semaines) couvert = true;
          AjouterDisponibiliteRessource(ARessource, std::max(i.Debut, d.PlaceDebut), ignore, AGenre,
                                        d.DomaineDisponibilite * semaines, std::min(i.Fin, d.PlaceFin));
        }
        if (couvert) ++couverts;
      }
      AResultat = couverts == int32_t(demandes.size()) ? RMI::RMI_OK : RMI::RMI_Partielle;
    }
  } else if (AGenre == TypeGenreDisponibilite::GRDisponibilite && groupeDeSalles) {
    // A group keeps, place by place, the weeks on which one of its rooms is
    // unavailable there; the rest of the request goes by runs of places
    // that keep the same weeks.
    std::vector<TypeDomaine> gardees(std::size_t(std::max(grille.ParSemaine, 0)));
    for (const uint32_t salle : salles.ListeSallesDuGroupe(ARessource))
      for (const uint32_t l : dispos.IdentsParRessourceEtGenre(salle, TypeGenreDisponibilite::GRDisponibilite)) {
        const TypeDisponibiliteRessource d = dispos.Lire(l);
        if (d.DomaineDisponibilite.EstDisjoint(semaines)) continue;
        for (const TIntervalleDispo& i : demandes)
          for (int32_t p = std::max(i.Debut, d.PlaceDebut); p <= std::min(i.Fin, d.PlaceFin); ++p)
            if (p >= 0 && p < grille.ParSemaine) gardees[std::size_t(p)].AjouterDomaine(d.DomaineDisponibilite * semaines);
      }
    AResultat = RMI::RMI_OK;
    for (const TIntervalleDispo& i : demandes) {
      int32_t debut = i.Debut;
      while (debut <= i.Fin) {
        const TypeDomaine garde = debut < grille.ParSemaine ? gardees[std::size_t(debut)] : TypeDomaine();
        int32_t fin = debut;
        while (fin + 1 <= i.Fin && fin + 1 < grille.ParSemaine && gardees[std::size_t(fin + 1)] == garde) ++fin;
        if (!garde.EstVide()) AResultat = RMI::RMI_Partielle;
        const TypeDomaine aEnlever = semaines - garde;
        if (!aEnlever.EstVide()) EnleverDisponibiliteRessource(ARessource, debut, ignore, AGenre, aEnlever, fin);
        debut = fin + 1;
      }
    }
  } else {
    AResultat = RMI::RMI_OK;
    for (const TIntervalleDispo& i : demandes)
      EnleverDisponibiliteRessource(ARessource, i.Debut, ignore, AGenre, semaines, i.Fin);
  }
  if (transaction) transaction->Terminer(nullptr);
  return {};
}

Ptr<IResultat> TServiceRessource::AjouterUneDisponibilite(uint32_t ANumeroRessource, TypeGenreDisponibilite AGenreDispo,
                                                          const TypeDomaine& ADomaine, int32_t APremierJour,
                                                          int32_t ADernierJour, int32_t APlaceJourDebut,
                                                          int32_t APlaceJourFin,
                                                          TypeResultatModificationDisponibilite& AResultat) {
  return ModifierUneDisponibilite(true, ANumeroRessource, AGenreDispo, ADomaine, APremierJour, ADernierJour,
                                  APlaceJourDebut, APlaceJourFin, AResultat);
}

Ptr<IResultat> TServiceRessource::EnleverUneDisponibilite(uint32_t ANumeroRessource, TypeGenreDisponibilite AGenreDispo,
                                                          const TypeDomaine& ADomaine, int32_t APremierJour,
                                                          int32_t ADernierJour, int32_t APlaceJourDebut,
                                                          int32_t APlaceJourFin,
                                                          TypeResultatModificationDisponibilite& AResultat) {
  return ModifierUneDisponibilite(false, ANumeroRessource, AGenreDispo, ADomaine, APremierJour, ADernierJour,
                                  APlaceJourDebut, APlaceJourFin, AResultat);
}

Ptr<IResultat> TServiceRessource::ModifierDisponibilitesTableau(
    bool AAjout, std::span<const uint32_t> ATableauRessources, TypeGenreDisponibilite AGenreDispo,
    const TypeDomaine& ADomaine, int32_t APremierJour, int32_t ADernierJour, int32_t APlaceJourDebut,
    int32_t APlaceJourFin, int32_t& ANbTotalementTraites, int32_t& ANbTraitesPartiellement, int32_t& ANbProteges,
    TypeOptionOperationTableau AOption) {
  ANbTotalementTraites = 0;
  ANbTraitesPartiellement = 0;
  ANbProteges = 0;
  // Groups take their unavailabilities before their rooms and give them up
  // after them: adding runs first (in the array's order) what is not a
  // single room, then the single rooms by number; removing runs first what
  // is no room group, then the room groups by number.
  TXiRessource& ressources = *BaseXiKS()->XiRessource();
  const auto salles = [&](uint32_t ARessource) {
    const TypeRessource* r = RangeeOuNil(ressources, ARessource);
    return r && r->Genre == GRD::Salle ? r->NombreSalles : 0;
  };
  const auto enSecond = [&](uint32_t ARessource) {
    return AAjout ? salles(ARessource) == 1 : salles(ARessource) > 1;
  };
  std::vector<uint32_t> ordre, seconds;
  for (const uint32_t r : ATableauRessources) (enSecond(r) ? seconds : ordre).push_back(r);
  std::sort(seconds.begin(), seconds.end());
  ordre.insert(ordre.end(), seconds.begin(), seconds.end());
  const TGrilleDispo grille = GrilleDispo(*BaseXiKS());
  Ptr<IResultat> resultat;
  if (FDisponibilitesEnDeuxTemps &&
      ModifierDisponibilitesEnDeuxTemps(AAjout, ordre, AGenreDispo, ADomaine, APremierJour, ADernierJour,
                                        APlaceJourDebut, APlaceJourFin, grille, ANbTotalementTraites, ANbProteges,
                                        AOption, resultat))
    return resultat;
  return ExecuterOperationTableau(
      *this, TypeTransactionTableau::Aucune, TypeOperationTableau::Modification, TableRessources(), ordre, AOption,
      [&](uint32_t r) -> Ptr<IResultat> {
        TypeResultatModificationDisponibilite etat = RMI::RMI_Erreur;
        Ptr<IResultat> resultat = ModifierUneDisponibilite(AAjout, r, AGenreDispo, ADomaine, APremierJour, ADernierJour,
                                                           APlaceJourDebut, APlaceJourFin, etat, &grille);
        if (etat == RMI::RMI_OK) ++ANbTotalementTraites;
        else if (etat == RMI::RMI_Partielle) ++ANbTraitesPartiellement;
        else if (etat == RMI::RMI_Protege) ++ANbProteges;
        return resultat;
      });
}

bool TServiceRessource::ModifierDisponibilitesEnDeuxTemps(
    bool AAjout, std::span<const uint32_t> AOrdre, TypeGenreDisponibilite AGenre, const TypeDomaine& ADomaine,
    int32_t APremierJour, int32_t ADernierJour, int32_t APlaceJourDebut, int32_t APlaceJourFin,
    const TGrilleDispo& AGrille, int32_t& ANbTotalementTraites, int32_t& ANbProteges,
    TypeOptionOperationTableau AOption, Ptr<IResultat>& AResultat) {
  // Taken in turn, an element reads its own rows only after the writes of
  // those before it, which leaves the index of the rows to take in each new
  // row before it answers. Read first, the rows are the same when no
  // element reads another's rows or its own twice: no resource twice, each
  // request one edit of its resource's rows (one interval, no room group
  // to follow). The checks read nothing the writes change.
  VerifierOptionOperationTableau(AOption);
  std::vector<uint32_t> tries(AOrdre.begin(), AOrdre.end());
  std::sort(tries.begin(), tries.end());
  if (std::adjacent_find(tries.begin(), tries.end()) != tries.end()) return false;
  struct TElement {
    std::exception_ptr Refus;  // raised by the checks, raised again at the element's turn
    bool Protegee = false;
    std::size_t Debut = 0, Compte = 0;  // its writes in changements
  };
  std::vector<TElement> elements(AOrdre.size());
  std::vector<TypeChangementDisponibilite> changements;
  changements.reserve(AOrdre.size());
  for (std::size_t i = 0; i < AOrdre.size(); ++i) {
    TElement& e = elements[i];
    try {
      TDemandeDispo demande;
      LireDemandeDispo(AAjout, AOrdre[i], AGenre, ADomaine, APremierJour, ADernierJour, APlaceJourDebut,
                       APlaceJourFin, &AGrille, demande);
      e.Protegee = demande.Protegee;
      if (e.Protegee) continue;
      if (!demande.UneEdition) return false;
      const TIntervalleDispo& intervalle = demande.Demandes.front();
      e.Debut = changements.size();
      CalculerDisponibiliteRessource(AAjout, AOrdre[i], intervalle.Debut, AGenre, demande.Semaines, intervalle.Fin,
                                     changements);
      e.Compte = changements.size() - e.Debut;
    } catch (...) {
      // Whatever the element-by-element way would have met at this
      // element: recorded or gone on with at its turn below.
      e.Refus = std::current_exception();
    }
  }
  ++FAppelsEnDeuxTemps;
  std::size_t i = 0;
  AResultat = ExecuterOperationTableau(
      *this, TypeTransactionTableau::Aucune, TypeOperationTableau::Modification, TableRessources(), AOrdre, AOption,
      [&](uint32_t r) -> Ptr<IResultat> {
        const TElement& e = elements[i++];
        if (e.Refus) std::rethrow_exception(e.Refus);
        if (e.Protegee) {
          ++ANbProteges;
          return Nouveau<TResultatBaseDroitsInsuffisants>();
        }
        EcrireDisponibiliteRessource(r, changements.data() + e.Debut, e.Compte);
        ++ANbTotalementTraites;
        return {};
      });
  return true;
}

Ptr<IResultat> TServiceRessource::AjouterUneDisponibiliteAuTableau(
    std::span<const uint32_t> ATableauRessources, TypeGenreDisponibilite AGenreDispo, const TypeDomaine& ADomaine,
    int32_t APremierJour, int32_t ADernierJour, int32_t APlaceJourDebut, int32_t APlaceJourFin,
    int32_t& ANbTotalementTraites, int32_t& ANbTraitesPartiellement, int32_t& ANbProteges,
    TypeOptionOperationTableau AOption) {
  return ModifierDisponibilitesTableau(true, ATableauRessources, AGenreDispo, ADomaine, APremierJour, ADernierJour,
                                       APlaceJourDebut, APlaceJourFin, ANbTotalementTraites, ANbTraitesPartiellement,
                                       ANbProteges, AOption);
}

Ptr<IResultat> TServiceRessource::EnleverUneDisponibiliteDuTableau(
    std::span<const uint32_t> ATableauRessources, TypeGenreDisponibilite AGenreDispo, const TypeDomaine& ADomaine,
    int32_t APremierJour, int32_t ADernierJour, int32_t APlaceJourDebut, int32_t APlaceJourFin,
    int32_t& ANbTotalementTraites, int32_t& ANbTraitesPartiellement, int32_t& ANbProteges,
    TypeOptionOperationTableau AOption) {
  return ModifierDisponibilitesTableau(false, ATableauRessources, AGenreDispo, ADomaine, APremierJour, ADernierJour,
                                       APlaceJourDebut, APlaceJourFin, ANbTotalementTraites, ANbTraitesPartiellement,
                                       ANbProteges, AOption);
}

Ptr<IResultat> TServiceRessource::RecupererDisponibilitesDeClasseMere(std::span<const uint32_t> ATableauRessource,
                                                                      TypeOptionOperationTableau AOption) {
  VerifierOptionOperationTableau(AOption);
  Exiger(Droit::ModifierTD);
  TBaseXiKS& base = *BaseXiKS();
  const TGrilleDispo grille = GrilleDispo(base);
  if (grille.ParJour <= 0) return {};
  const int32_t derniereJournee = grille.ParSemaine / grille.ParJour - 1;
  const TypeDomaine toutes = cDomaineComplet - grille.Verrouillees;
  TXiDisponibiliteRessource& dispos = *base.XiDisponibiliteRessource();
  // The whole copy is one change: a crash before the call's commit leaves
  // every TD and option as it was.
  TTransactionService transaction(*this);
  for (const uint32_t partie : ATableauRessource) {
    const TypeGenreRessource genre = base.XiRessource()->Lire(partie).Genre;
    if (genre != GRD::TD && genre != GRD::Option) continue;
    const uint32_t classe = base.Requetes().Ressources->GetClasseDeRattachement(partie);
    TypeResultatModificationDisponibilite etat = RMI::RMI_Erreur;
    for (const TypeGenreDisponibilite g : {TypeGenreDisponibilite::GRDisponibilite, TypeGenreDisponibilite::GRVoeu})
      EnleverUneDisponibilite(partie, g, toutes, 0, derniereJournee, 0, grille.ParJour - 1, etat);
    if (classe == 0 || classe == partie) continue;
    for (const uint32_t l : dispos.IdentsParRessource(classe)) {
      const TypeDisponibiliteRessource d = dispos.Lire(l);
      const TypeDomaine semaines = d.DomaineDisponibilite - grille.Verrouillees;
      if (semaines.EstVide()) continue;
      // Day by day; a day the row runs past reaches the next day's first
      // place, which the next day's copy covers too.
      const int32_t premier = d.PlaceDebut / grille.ParJour, dernier = d.PlaceFin / grille.ParJour;
      for (int32_t jour = premier; jour <= dernier; ++jour)
        AjouterUneDisponibilite(partie, d.Genre, semaines, jour, jour,
                                jour == premier ? d.PlaceDebut % grille.ParJour : 0,
                                jour == dernier ? d.PlaceFin % grille.ParJour : grille.ParJour, etat);
    }
  }
  transaction.Terminer(nullptr);
  return {};
}

Ptr<IResultat> TServiceRessource::DupliquerDisponibilitesRessourceNumeroAvant11_0_0_0(uint32_t ANumeroRessourceScr,
                                                                                      uint32_t ANumeroRessourceDest) {
  // The destination's availabilities are replaced: its modification right,
  // both resources existing.
  BaseXiKS()->XiRessource()->ControlerArticleExiste(ANumeroRessourceScr);
  VerifierArticleModifiable(TableRessources(), ANumeroRessourceDest);
  LireModifiable(ANumeroRessourceDest);
  Ptr<IResultat> resultat;
  DupliquerDisponibilitesRessource(ANumeroRessourceScr, ANumeroRessourceDest, resultat);
  return resultat;
}

void TServiceRessource::AppliquerIndisposParDefaut(uint32_t ARessource) {
  TBaseXiKS& base = *BaseXiKS();
  const TypeRessource* r = RangeeOuNil(*base.XiRessource(), ARessource);
  if (!r || (r->Genre != GRD::Professeur && r->Genre != GRD::Classe)) return;
  auto* defauts = dynamic_cast<TParametresIndispoParDefaut*>(base.Parametres(TypeParametresKS::pkIndispoParDefaut));
  if (!defauts) return;
  const TypeGenreRessourceEx genre =
      r->Genre == GRD::Professeur ? TypeGenreRessourceEx::ProfesseurEx : TypeGenreRessourceEx::ClasseEx;
  Ptr<IResultat> ignore;
  // A default a change of the grid left outside it is skipped (each
  // addition is a nested transaction of its own).
  try {
    for (const int32_t place : defauts->GetIndispoParDefaut(genre))
      AjouterDisponibiliteRessource(ARessource, place, ignore, TypeGenreDisponibilite::GRDisponibilite,
                                    cDomaineComplet, place);
    for (const int32_t place : defauts->GetVoeuParDefaut(genre))
      AjouterDisponibiliteRessource(ARessource, place, ignore, TypeGenreDisponibilite::GRVoeu, cDomaineComplet, place);
  } catch (const Exception&) {
  }
}

}  // namespace ks
