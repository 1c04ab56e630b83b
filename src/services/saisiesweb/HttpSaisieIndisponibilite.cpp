/*
 * Turns one web entry into a series of add or remove calls on the resource service. Saisie first
 * settles the resource and the weeks, then reads the place sets into a local table, and only then
 * walks that table through Modifier, one call per run. Modifier folds exceptions and error results
 * into a bool, so that Saisie alone chooses the refusal and its text. Nothing is undone here: a
 * refusal leaves by an exception, and the changes already made go with the entry's transaction.
 */
#include "services/saisiesweb/HttpSaisieIndisponibilite.h"

#include <algorithm>
#include <exception>

#include "core/objects/ChainesRessources.h"
#include "core/serialisation/Resultat.h"
#include "database/xi/ListesValeurs.h"
#include "model/base/BaseXiKS.h"
#include "model/calendrier/Calendrier.h"
#include "model/calendrier/Domaine.h"
#include "model/interfaces/ServiceKS_Ressource.h"
#include "model/parametres/TempsGrille.h"
#include "model/requetes/RequetesAnnulationCalendrier.h"
#include "model/services/AccesseursServices.h"
#include "model/tables/TableKS_Ressource.h"
#include "services/saisiesweb/JSONUtilitaire.h"
#include "services/saisiesweb/ParametresHttpSaisie.h"
#include "services/saisiesweb/ResultatSaisieHttp.h"

namespace ks {

KS_CHAINE_RESSOURCE(HttpSaisieIndisponibilitesEnGrille, EspaceNonAutorise, "Espace non autorisé")
KS_CHAINE_RESSOURCE(HttpSaisieIndisponibilitesEnGrille, GenreRecherche,
                    "Genre recherche incorrecte pour saisie des indispos")
KS_CHAINE_RESSOURCE(HttpSaisieIndisponibilitesEnGrille, DomaineVide, "Domaine vide")
KS_CHAINE_RESSOURCE(HttpSaisieIndisponibilitesEnGrille, SuppressionIndispos, "suppression indispos incorrect")
KS_CHAINE_RESSOURCE(HttpSaisieIndisponibilitesEnGrille, SuppressionVoeux, "suppression voeux incorrect")
KS_CHAINE_RESSOURCE(HttpSaisieIndisponibilitesEnGrille, AjoutVoeux, "ajout voeux incorrect")
KS_CHAINE_RESSOURCE(HttpSaisieIndisponibilitesEnGrille, AjoutIndispo, "ajout indispo incorrect")

namespace {

using RI = TypeHttpRessourceInternet;
// Days count from 0, so this is the seventh. PlagesDeCases and the bound in Saisie both rest on it
// and must agree.
constexpr int32_t cDernierJour = 6;

}  // namespace

// Walks the set once, extending the last run or opening a new one. With 10 places per day, the
// cells 12, 13 and 15 give day 1 places 2 to 3, then day 1 place 5.
std::vector<THttpSaisieIndisponibilitesEnGrille::TypePlageDispo> THttpSaisieIndisponibilitesEnGrille::PlagesDeCases(
    const TypeEnsembleCardinal& ACases, int32_t APlacesParJour) {
  std::vector<TypePlageDispo> plages;
  // Also keeps the division and the modulo below from a zero divisor.
  if (APlacesParJour <= 0) return plages;
  // The set is ascending: day by day, then place by place.
  for (const uint32_t c : ACases) {
    // Kept in 64 bits until the day is known to be in range, so that a huge cell number cannot
    // turn negative.
    const int64_t jour = int64_t(c) / APlacesParJour;
    if (jour > cDernierJour) break;
    const int32_t place = int32_t(int64_t(c) % APlacesParJour);
    // The day must match as well as the place: with 10 places per day, cells 3 and 14 are places 3
    // and 4 of different days and would otherwise be joined.
    if (!plages.empty() && plages.back().Jour == jour && plages.back().PlaceJourFin + 1 == place)
      plages.back().PlaceJourFin = place;
    else
      plages.push_back({int32_t(jour), place, place});
  }
  return plages;
}

bool THttpSaisieIndisponibilitesEnGrille::Modifier(bool AAjout, uint32_t ARessource, TypeGenreDisponibilite AGenre,
                                                   const TypeDomaine& ADomaine, const TypePlageDispo& APlage) {
  try {
    Ptr<IServiceRessource> service = ProxyServiceRessource(*FBaseXi);
    TypeResultatModificationDisponibilite resultat{};
    // The run's day is passed twice because a run never leaves its day. A null result counts as
    // success.
    const Ptr<IResultat> r =
        AAjout ? service->AjouterUneDisponibilite(ARessource, AGenre, ADomaine, APlage.Jour, APlage.Jour,
                                                  APlage.PlaceJourDebut, APlage.PlaceJourFin, resultat)
               : service->EnleverUneDisponibilite(ARessource, AGenre, ADomaine, APlage.Jour, APlage.Jour,
                                                  APlage.PlaceJourDebut, APlage.PlaceJourFin, resultat);
    // A refusal answered rather than raised (a room protected against the
    // user) is a failure too.
    return !(r && r->EstErreur());
  } catch (const Exception&) {
    // The exception stops here so that the caller can refuse with the text of the set being
    // applied.
    return false;
  } catch (const std::exception&) {
    return false;
  }
}

void THttpSaisieIndisponibilitesEnGrille::Saisie(TParametresHttpSaisie& AParametres) {
  TBaseXiKS& B = *FBaseXi;
  const TJSONValeur* J = AParametres.JSONParametres();
  TypeDomaine domaine;
  Verifier(TJSONUtilitaire::GetDomaine(J, QStringLiteral("domaine"), domaine));

  uint32_t ressource = 0;
  switch (AParametres.GenreEspace) {
    // A teacher always acts on his own resource; the searched number is not read in this space.
    case TypeHttpEspace::HttpEspace_Enseignants: ressource = AParametres.NumeroUtilisateur; break;
    case TypeHttpEspace::HttpEspace_Secretariat:
      switch (AParametres.GenreRecherche) {
        case RI::RessourceInternetEnseignants:
        case RI::RessourceInternetDiplomes:
        case RI::RessourceInternetSalles:
        case RI::RessourceInternetTD:
        case RI::RessourceInternetOption: ressource = AParametres.NumeroRecherche; break;
        default: EErreurSaisieHttp::Declencher(HttpSaisieIndisponibilitesEnGrille_RS_GenreRecherche());
      }
      break;
    default: EErreurSaisieHttp::Declencher(HttpSaisieIndisponibilitesEnGrille_RS_EspaceNonAutorise());
  }
  Verifier(ressource != 0 && B.XiRessource()->ArticleExiste(ressource));

  ITempsGrille* temps = B.ParametresTemps();
  Verifier(temps != nullptr);
  // The weeks the user may not change yet: from the week of the entry's date.
  if (AParametres.DroitsUtilisateur.LimiterSaisieIndisponibilites) {
    const int32_t g =
        std::clamp(TMethodesCalendrier::NumeroSemaine(AParametres.DateSaisieServeurHttp, temps->PremiereDate()), 0, 52);
    // Both ends are included: week 10 with a limit of 3 removes weeks 10 to 13, and week 50 with a
    // limit of 5 stops at 52. The sum is made in 64 bits so that a large limit cannot overflow
    // before the cap.
    TypeDomaine limite;
    limite.AjouterIntervalle(
        g, int32_t(std::min<int64_t>(int64_t(g) + AParametres.DroitsUtilisateur.LimiterSaisieIndisponibilitesNbSem, 52)));
    domaine.EnleverDomaine(limite);
  }
  domaine.EnleverDomaine(DomaineVerrouillageGrille(*temps));
  // Tested after both removals, since either one may take the last week left.
  if (domaine.EstVide()) EErreurSaisieHttp::Declencher(HttpSaisieIndisponibilitesEnGrille_RS_DomaineVide());

  // The four sets, each read whole and within the week's places before any call.
  struct TAppel {
    const char* Nom;
    bool Ajout;
    TypeGenreDisponibilite Genre;
    const TChaineRessource* Echec;
    std::vector<TypePlageDispo> Plages;
  };
  // The table's order is the order of the calls: a place in both DispoSupp and DispoAjout is
  // removed, then added, and so ends up set.
  TAppel appels[] = {
      {"DispoSupp", false, TypeGenreDisponibilite::GRDisponibilite,
       &HttpSaisieIndisponibilitesEnGrille_RS_SuppressionIndispos, {}},
      {"VoeuSupp", false, TypeGenreDisponibilite::GRVoeu, &HttpSaisieIndisponibilitesEnGrille_RS_SuppressionVoeux, {}},
      {"VoeuAjout", true, TypeGenreDisponibilite::GRVoeu, &HttpSaisieIndisponibilitesEnGrille_RS_AjoutVoeux, {}},
      {"DispoAjout", true, TypeGenreDisponibilite::GRDisponibilite, &HttpSaisieIndisponibilitesEnGrille_RS_AjoutIndispo,
       {}},
  };
  const int32_t parJour = temps->GetPlacesParJour();
  // Capped at seven days of places, so that a cell PlagesDeCases would silently drop is refused
  // instead.
  const int64_t parSemaine = std::min<int64_t>(temps->GetNbPlacesSemaine(), int64_t(parJour) * (cDernierJour + 1));
  for (TAppel& a : appels) {
    TypeEnsembleCardinal cases;
    Verifier(TJSONUtilitaire::GetEnsembleNombre(J, QString::fromLatin1(a.Nom), cases));
    // The set is ascending, so checking its last member covers them all; an empty set has none and
    // is accepted.
    Verifier(cases.Count() == 0 || int64_t(cases.GetVal(cases.Count() - 1)) < parSemaine);
    a.Plages = PlagesDeCases(cases, parJour);
  }

  // One call per run, in this order. A failure refuses the whole entry: its
  // transaction is rolled back with every change already made.
  for (const TAppel& a : appels)
    for (const TypePlageDispo& p : a.Plages)
      if (!Modifier(a.Ajout, ressource, a.Genre, domaine, p)) {
        // The text is added to the answer before raising, as the exception alone does not put it
        // in the messages.
        AParametres.AjouterMessageErreur(-1, (*a.Echec)());
        EErreurSaisieHttp::Declencher((*a.Echec)());
      }
}

KS_CLASSE_DEFINIE(THttpSaisieIndisponibilitesEnGrille)

}  // namespace ks
