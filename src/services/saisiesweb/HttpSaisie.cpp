/*
 * Holds what the web entry handlers have in common: running an entry with its exceptions sorted,
 * raising on a bad JSON read, and deciding whether the user may touch a course. Traiter calls the
 * handler's own Saisie and lets the parameters object say which exceptions end there. The course
 * checks read the planning base and change nothing. Whether a user may modify a course and whether
 * it is protected are separate questions, so a handler that needs both must ask both.
 */
#include "services/saisiesweb/HttpSaisie.h"

#include <algorithm>

#include "database/xi/ListesValeurs.h"
#include "model/base/BaseXiKS.h"
#include "model/requetes/RequetesAnnulationCalendrier.h"
#include "model/requetes/RequetesCours.h"
#include "model/tables/TableKS_AnnulationCours.h"
#include "model/tables/TableKS_Cours.h"
#include "placement/cours/ProtectionCours.h"
#include "services/saisiesweb/ParametresHttpSaisie.h"
#include "services/saisiesweb/ResultatSaisieHttp.h"

namespace ks {

KS_CHAINE_RESSOURCE(HttpSaisie, ErreurJSON, "Erreur JSON")

namespace {

// An empty list answers False, so a course without teachers on the weeks asked is closed to
// teachers.
bool Contient(const TCardinalDynArray& ANumeros, uint32_t ANumero) {
  return std::find(ANumeros.begin(), ANumeros.end(), ANumero) != ANumeros.end();
}

const TypeGenresRessources cProfesseurs{TypeGenreRessource::Professeur};

}  // namespace

// --- TUtilitaireHttpSaisieCours ------------------------------------------------------

bool TUtilitaireHttpSaisieCours::UtilisateurPeutModifierCours(const TParametresHttpSaisie& AParametres,
                                                              uint32_t ANumeroCours,
                                                              const TypeDomaine& ADomaine) const {
  TXiCours& cours = *FBaseXi->XiCours();
  // Must come before Lire, which is called only for a course known to exist.
  if (ANumeroCours == 0 || !cours.ArticleExiste(ANumeroCours)) return false;
  const TypeCours& c = cours.Lire(ANumeroCours);
  if (c.ParenteCours == TypeParenteCours::CoursPere) return false;
  if (c.Etat != TypeEtatCours::Impose && c.Etat != TypeEtatCours::TjsPose && c.Etat != TypeEtatCours::Pose)
    return false;
  switch (AParametres.GenreEspace) {
    case TypeHttpEspace::HttpEspace_Secretariat: return true;
    case TypeHttpEspace::HttpEspace_Enseignants:
      // Only teachers on the weeks of ADomaine count: one who teaches the course in week 5 alone
      // is refused when week 6 is asked.
      return Contient(
          FBaseXi->Requetes().Cours->ListeRessourcesDeCoursDansDomaine(ANumeroCours, ADomaine, cProfesseurs, false),
          AParametres.NumeroUtilisateur);
    default: return false;
  }
}

bool TUtilitaireHttpSaisieCours::UtilisateurPeutModifierCoursAnnule(const TParametresHttpSaisie& AParametres,
                                                                    uint32_t ANumeroAnnulationCours,
                                                                    const TypeDomaine& ADomaine) const {
  // No state or parent test here, unlike for a live course: existence and the link to the user
  // decide.
  if (ANumeroAnnulationCours == 0 || !FBaseXi->XiAnnulationCours()->ArticleExiste(ANumeroAnnulationCours)) return false;
  switch (AParametres.GenreEspace) {
    case TypeHttpEspace::HttpEspace_Secretariat: return true;
    case TypeHttpEspace::HttpEspace_Enseignants:
      return Contient(FBaseXi->Requetes().AnnulationCours->ListeRessourcesDeCoursAnnuleDansDomaine(
                          ANumeroAnnulationCours, ADomaine, cProfesseurs),
                      AParametres.NumeroUtilisateur);
    default: return false;
  }
}

bool TUtilitaireHttpSaisieCours::CoursProtegePourUtilisateur(const TParametresHttpSaisie& AParametres,
                                                             uint32_t ANumeroCours) const {
  TXiCours& cours = *FBaseXi->XiCours();
  // Worked out first so that neither branch below reads an absent course; both then answer True
  // for it.
  const bool existe = ANumeroCours != 0 && cours.ArticleExiste(ANumeroCours);
  switch (AParametres.GenreUtilisateur) {
    case TypeHttpRessourceInternet::RessourceInternetEnseignants:
      return !existe || cours.Lire(ANumeroCours).Protection == TypeProtectionAcces::AccesProtege;
    case TypeHttpRessourceInternet::RessourceInternetAdministratifs:
      // An absent course is protected for everyone.
      return !existe || CoursInaccessibleAUtilisateur(*FBaseXi, ANumeroCours, AParametres.NumeroUtilisateur);
    // An unknown kind of user gets the closed answer: True means protected.
    default: return true;
  }
}

// --- TGestionnaireUtilitairesSaisieHttp ----------------------------------------------

TGestionnaireUtilitairesSaisieHttp::TGestionnaireUtilitairesSaisieHttp(TBaseXiKS* ABaseXi, TXmlDonnee* AXmlDonnee)
    : TConteneurHttp(ABaseXi, AXmlDonnee), FUtilitaireCours(Nouveau<TUtilitaireHttpSaisieCours>(ABaseXi, AXmlDonnee)) {}

TGestionnaireUtilitairesSaisieHttp::~TGestionnaireUtilitairesSaisieHttp() = default;

// --- THttpSaisie ---------------------------------------------------------------------

THttpSaisie::THttpSaisie(TBaseXiKS* ABaseXi, TGestionnaireUtilitairesSaisieHttp* AGestionnaireUtilitaires,
                         TXmlDonnee* AXmlDonnee)
    : TConteneurHttp(ABaseXi, AXmlDonnee), FGestionnaireUtilitaires(AGestionnaireUtilitaires) {}

THttpSaisie::~THttpSaisie() = default;

// One call handles one entry. Saisie may raise anywhere, which makes an exception the normal way
// for a handler to stop early.
void THttpSaisie::Traiter(TParametresHttpSaisie& AParametres) {
  try {
    Saisie(AParametres);
  } catch (const Exception& e) {
    // The bare throw passes on the original exception with its own class, which a throw of e would
    // cut down to Exception.
    if (!AParametres.TraiterException(e)) throw;
  }
}

void THttpSaisie::Verifier(bool ACondition, const QString& AMessage) {
  // The default text is chosen only on failure, so callers can wrap each required read in Verifier
  // without preparing a message.
  if (!ACondition) EErreurCritiqueSaisieHttp::Declencher(AMessage.isEmpty() ? HttpSaisie_RS_ErreurJSON() : AMessage);
}

KS_CLASSE_DEFINIE(TUtilitaireHttpSaisieCours)
KS_CLASSE_DEFINIE(TGestionnaireUtilitairesSaisieHttp)
KS_CLASSE_DEFINIE(THttpSaisie)

}  // namespace ks
