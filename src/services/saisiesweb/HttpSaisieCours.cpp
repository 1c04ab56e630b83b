/*
 * Carries out one course entry from the web: deleting, cancelling, restoring, locking, moving or
 * creating a course, changing its memo, subject, resources or cancellation motive, and handling
 * room requests. Saisie builds a TSaisieCours for the entry, whose Executer reads the kind, the
 * weeks and the course, checks the right, then runs one action. Actions share FCours and replace
 * it when a service hands back another course, so later steps and the reply follow the new one.
 * THttpSaisiesReservationDeSalle cancels a list of requests through the same AnnulerDemandes.
 */
#include "services/saisiesweb/HttpSaisieCours.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>

#include "core/serialisation/Resultat.h"
#include "database/distant/ResultatsTableau.h"
#include "model/base/BaseXiKS.h"
#include "model/calendrier/Domaine.h"
#include "model/interfaces/ServiceKS_AnnulationCours.h"
#include "model/interfaces/ServiceKS_Cours.h"
#include "model/interfaces/ServiceKS_DemandeReservation.h"
#include "model/interfaces/ServiceKS_Matiere.h"
#include "model/interfaces/TypesServices.h"
#include "model/parametres/TempsGrille.h"
#include "model/requetes/RequetesAnnulationCalendrier.h"
#include "model/requetes/RequetesKS.h"
#include "model/requetes/RequetesPersonnes.h"
#include "model/services/AccesseursServices.h"
#include "model/services/DerniereOperationCours.h"
#include "model/tables/TableKS_AnnulationCours.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_DemandeReservation.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_Ressource.h"
#include "placement/catalogue/ContraintesIndispos.h"
#include "placement/contextes/ContexteMaster.h"
#include "placement/diagnostics/DiagnosticPlace.h"
#include "placement/evaluation/Evaluation.h"
#include "placement/pose/EvaluationPlacement.h"
#include "services/saisiesweb/JSONUtilitaireXi.h"
#include "services/saisiesweb/ParametresHttpSaisie.h"
#include "services/saisiesweb/ResultatSaisieHttp.h"
#include "services/saisiesweb/XmlDonnee.h"
#include "services/timetable/CoursLocaux.h"

namespace ks {

KS_CHAINE_RESSOURCE(HttpSaisieCours, GenreNonAutorise, "genre saisie non autorisé")
KS_CHAINE_RESSOURCE(HttpSaisieCours, DomaineVide, "Domaine de traitement du cours vide !")
KS_CHAINE_RESSOURCE(HttpSaisieCours, DomaineOrigineVide, "Domaine d'origine du cours vide !")
KS_CHAINE_RESSOURCE(HttpSaisieCours, NonAutoriseCours, "L'utilisateur n'est pas autorisé à modifier le cours")
KS_CHAINE_RESSOURCE(HttpSaisieCours, ErreurCours, "Erreur Cours")
KS_CHAINE_RESSOURCE(HttpSaisieCours, CoursProtege, "Cours protégé")
KS_CHAINE_RESSOURCE(HttpSaisieCours, CoursInexistant, "Cours inexistant")
KS_CHAINE_RESSOURCE(HttpSaisieCours, CoursNonSupprime, "cours non supprimé")
KS_CHAINE_RESSOURCE(HttpSaisieCours, ErreurVerrouillage, "Erreur modification verrouillage cours")
KS_CHAINE_RESSOURCE(HttpSaisieCours, ErreurMemo, "Erreur sur modification memo")
KS_CHAINE_RESSOURCE(HttpSaisieCours, DemandeNonTrouvee, "Demande non trouvé")
KS_CHAINE_RESSOURCE(HttpSaisieCours, ErreurSuppressionDemande, "Erreur suppression demande de reservation")
KS_CHAINE_RESSOURCE(HttpSaisieCours, DemandeNonProf,
                    "Erreur suppression demande de reservation, le prof n'est pas proprietaire de la demande")
KS_CHAINE_RESSOURCE(HttpSaisieCours, DemandeNonUtilisateur,
                    "Erreur suppression demande de reservation, l'utilisateur n'est pas proprietaire de la demande")
KS_CHAINE_RESSOURCE(HttpSaisieCours, MotifNonTrouve, "motif non trouvé")
KS_CHAINE_RESSOURCE(HttpSaisieCours, EchecMotif, "Echec modification motif")
KS_CHAINE_RESSOURCE(HttpSaisieCours, ErreurMatiere, "ErreurModificationMatiere_Cours")
KS_CHAINE_RESSOURCE(HttpSaisieCours, ErreurRessource, "ErreurModificationRessource_Cours")
KS_CHAINE_RESSOURCE(HttpSaisieCours, InfosDemandes, "Infos demandes non autorisé")
KS_CHAINE_RESSOURCE(HttpSaisieCours, SalleNonLibre, "Erreur Creation demande de reservation : une salle n'est pas libre ")
KS_CHAINE_RESSOURCE(HttpSaisieCours, ErreurCreationDemande, "Erreur Creation demande de reservation")
KS_CHAINE_RESSOURCE(HttpSaisieCours, PlaceNonTrouvee, "Erreur : place non trouvé")
KS_CHAINE_RESSOURCE(HttpSaisieCours, DureeNonTrouvee, "Erreur : durée non trouvé")
KS_CHAINE_RESSOURCE(HttpSaisieCours, ErreurDuree, "Erreur modifier duree cours")
KS_CHAINE_RESSOURCE(HttpSaisieCours, ErreurDepositionDuree, "Erreur deposition + modifier duree cours")
KS_CHAINE_RESSOURCE(HttpSaisieCours, ErreurDeposition, "Erreur deposition cours")
KS_CHAINE_RESSOURCE(HttpSaisieCours, ErreurDomaine, "Erreur modification domaine cours")
KS_CHAINE_RESSOURCE(HttpSaisieCours, CoursOccupe, "Le cours est occupé")
KS_CHAINE_RESSOURCE(HttpSaisieCours, CoursFerie, "Le cours est sur un jour ferié")
KS_CHAINE_RESSOURCE(HttpSaisieCours, CoursRouge, "Le cours est occupé (diagno rouge)")
KS_CHAINE_RESSOURCE(HttpSaisieCours, ErreurPlacer, "Erreur Placer cours")
KS_CHAINE_RESSOURCE(HttpSaisieCours, SansMatiere, "Le cours n'a pas de matiere")
KS_CHAINE_RESSOURCE(HttpSaisieCours, CreationImpossible, "Le cours n'a pas pu etre crée")
KS_CHAINE_RESSOURCE(HttpSaisieCours, ErreurProtection, "Creation cours: erreur ModifierProtection")
KS_CHAINE_RESSOURCE(HttpSaisieCours, NonRetabli, "cours non rétabli")
KS_CHAINE_RESSOURCE(HttpSaisieCours, DroitSuppression, "Suppression de cours non autorisée")
KS_CHAINE_RESSOURCE(HttpSaisieCours, DroitVerrouillage, "Modification verrouillage non autorisé")
KS_CHAINE_RESSOURCE(HttpSaisieCours, DroitMemo, "Modification mémo non autorisé")
KS_CHAINE_RESSOURCE(HttpSaisieCours, DroitMatiere, "Modification matière non autorisé")
KS_CHAINE_RESSOURCE(HttpSaisieCours, DroitRessources, "Modification ressources non autorisé")
KS_CHAINE_RESSOURCE(HttpSaisieCours, DroitReservation, "Reservation de salle non autorisé")
KS_CHAINE_RESSOURCE(HttpSaisieCours, DroitDeplacement, "Deplacement cours non autorisé")
KS_CHAINE_RESSOURCE(HttpSaisieCours, DroitCreation, "Creation de cours non autorisée")
KS_CHAINE_RESSOURCE(HttpSaisieCours, DroitAnnulation, "annulation de cours non autorisée")
KS_CHAINE_RESSOURCE(HttpSaisieCours, DroitRetablissement, "retablissement de cours non autorisée")
KS_CHAINE_RESSOURCE(HttpSaisieCours, DroitMotif, "modificaiton motif de cours non autorisée")
KS_CHAINE_RESSOURCE(HttpSaisiesReservationDeSalle, GenreUtilisateurIncorrect, "Genre utilisateur incorrect")
KS_CHAINE_RESSOURCE(HttpSaisiesReservationDeSalle, DemandeNonSaisissable,
                    "Demande non saisissable, n'appartient pas à l'utilisateur")

namespace {

using TGenre = THttpSaisieCours::TypeGenreSaisieCours;
using TypeOption = TypeOptionOperationTableau;

// Message kinds the web side shows with its own text.
constexpr int32_t cMessageDroit = 1, cMessageCreation = 2, cMessageSuppression = 3, cMessageDeplacement = 4,
                  cMessageRessource = 5, cMessageMatiere = 6, cMessageMemo = 7, cMessageAnnulation = 8,
                  cMessageRetablissement = 9, cMessageMotif = 10;

// The symptoms that refuse a place from the web: an occupation; a holiday;
// any red diagnostic.
constexpr TypeSymptomes cRefusWebOccupe{TypeSymptome::_DOccupe, TypeSymptome::_DOccupeVerrouille,
                                         TypeSymptome::_DOccupeVerrouilleSouple, TypeSymptome::_DOccupeProtege,
                                         TypeSymptome::_DGroupeSature};
// Kept out of the red symptoms below, so that a holiday symptom is judged by
// AutoriserSaisieJourFerie and not by AutoriserSaisieInvalide.
constexpr TypeSymptomes cRefusWebFerie{TypeSymptome::_DJourFerie};
// Holds the five occupation symptoms too; PlacerCours therefore tests cRefusWebOccupe first, to
// give the narrower text.
constexpr TypeSymptomes cRefusWebRouge{
    TypeSymptome::_DOccupe,           TypeSymptome::_DOccupeVerrouille,     TypeSymptome::_DOccupeVerrouilleSouple,
    TypeSymptome::_DOccupeProtege,    TypeSymptome::_DGroupeSature,         TypeSymptome::_DEspacementCours,
    TypeSymptome::_DIndispoRessource, TypeSymptome::_DDemiPension,          TypeSymptome::_DHorsGrille,
    TypeSymptome::_DSitesHeureTransition, TypeSymptome::_DSitesDureeTrajet, TypeSymptome::_DSitesNbTransitions};

// The states that count as placed. SallesLibres needs one to have a place to test, and PlacerCours
// takes a course in one of them off its place before changing its weeks.
bool EtatPlaceWeb(TypeEtatCours AEtat) {
  return AEtat == TypeEtatCours::Impose || AEtat == TypeEtatCours::TjsPose || AEtat == TypeEtatCours::Pose;
}

// AValeur added to AListe unless there already.
void AjouterReferenceUneFois(TCardinalDynArray& AListe, uint32_t AValeur) {
  // Keeps the order of first appearance, which the service calls then receive.
  if (std::find(AListe.begin(), AListe.end(), AValeur) == AListe.end()) AListe.push_back(AValeur);
}

// The message is added before raising, since nothing after Declencher runs. A negative kind raises
// without any message. The message carries only its number; ATexte goes into the exception.
[[noreturn]] void Refuser(TParametresHttpSaisie& AParametres, int32_t AGenreMessage, const QString& ATexte) {
  if (AGenreMessage >= 0) AParametres.AjouterMessageErreur(AGenreMessage, QString());
  EErreurSaisieHttp::Declencher(ATexte);
}

// A nil result counts as success; callers that need a course back also test the list the service
// filled.
bool ResultatEnErreur(IResultat* AResultat) { return AResultat && AResultat->EstErreur(); }

// The author follows from the space and not from the kind of user: the office's space signs as a
// user, any other space as a resource.
TypeModifiant Auteur(const TParametresHttpSaisie& AParametres) {
  TypeModifiant m;
  m.Genre = AParametres.GenreEspace == TypeHttpEspace::HttpEspace_Secretariat ? TypeGenreModifiant::dmUtilisateur
                                                                                : TypeGenreModifiant::dmRessource;
  m.Numero = AParametres.NumeroUtilisateur;
  return m;
}

// The right kind AGenre requires, and the text of its refusal.
bool DroitDuGenre(const TypeDroitsUtilisateurHttp& D, TGenre AGenre, QString& ATexte) {
  // There is no default label: a value without a case falls to the end and is refused. For memo
  // and subject the creation right is enough without the modification right.
  switch (AGenre) {
    case TGenre::gsc_Suppression: ATexte = HttpSaisieCours_RS_DroitSuppression(); return D.AutoriserSuppressionCours;
    case TGenre::gsc_Verrouillage:
      ATexte = HttpSaisieCours_RS_DroitVerrouillage();
      return D.AutoriserModificationCours;
    case TGenre::gsc_Memo:
      ATexte = HttpSaisieCours_RS_DroitMemo();
      return D.AutoriserModificationCours || D.AutoriserCreationCours;
    case TGenre::gsc_ModificationMatiere:
      ATexte = HttpSaisieCours_RS_DroitMatiere();
      return D.AutoriserModificationCours || D.AutoriserCreationCours;
    case TGenre::gsc_ModificationRessources:
      ATexte = HttpSaisieCours_RS_DroitRessources();
      // The room right alone opens this kind; ModifierRessources then filters the lists, so that
      // such a user changes only rooms.
      return D.AutoriserModificationCours || D.AutoriserSaisieSalleDansCours || D.AutoriserCreationCours;
    // No right is asked, because AnnulerDemande checks that the request belongs to the user.
    // ATexte stays as it was, being read only on a refusal.
    case TGenre::gsc_AnnulationDemande: return true;
    case TGenre::gsc_AjoutDemandes: ATexte = HttpSaisieCours_RS_DroitReservation(); return D.AutoriserReservationSalle;
    case TGenre::gsc_PlacerCours: ATexte = HttpSaisieCours_RS_DroitDeplacement(); return D.AutoriserModificationCours;
    case TGenre::gsc_CreerCours: ATexte = HttpSaisieCours_RS_DroitCreation(); return D.AutoriserCreationCours;
    case TGenre::gsc_AnnulationCours: ATexte = HttpSaisieCours_RS_DroitAnnulation(); return D.AutoriserSuppressionCours;
    case TGenre::gsc_RetablissementCours:
      ATexte = HttpSaisieCours_RS_DroitRetablissement();
      return D.AutoriserCreationCours;
    case TGenre::gsc_ModificationMotifAnnulation:
      ATexte = HttpSaisieCours_RS_DroitMotif();
      return D.AutoriserModificationCours;
  }
  ATexte = HttpSaisieCours_RS_GenreNonAutorise();
  return false;
}

// The course handler's state for one entry.
class TSaisieCours {
 public:
  // Keeps references, not copies: base, converters and parameters must outlive the object, which
  // holds as Saisie uses it as a temporary.
  TSaisieCours(THttpSaisieCours& AHandler, TBaseXiKS& ABaseXi, TXmlDonnee& AXml, TUtilitaireHttpSaisieCours& AUtil,
               TParametresHttpSaisie& AParametres)
      : FBase(ABaseXi), FXml(AXml), FUtil(AUtil), P(AParametres), J(AParametres.JSONParametres()) {
    (void)AHandler;
  }

  // Weeks come before the course because the course check needs FO. The course comes before the
  // right, so a protected or foreign course is reported ahead of a missing right. No service is
  // called until these checks have passed.
  void Executer() {
    int32_t genre = -1;
    // The cast below is meaningful only inside this range. The upper bound names the last kind, so
    // a kind added after that one must move the bound.
    if (!TJSONUtilitaire::GetInteger(J, QStringLiteral("genreSaisie"), genre) || genre < 0 ||
        genre > int32_t(TGenre::gsc_ModificationMotifAnnulation))
      EErreurSaisieHttp::Declencher(HttpSaisieCours_RS_GenreNonAutorise());
    FGenre = TGenre(genre);
    LireDomaines();
    LireCours();
    QString texte;
    if (!DroitDuGenre(P.DroitsUtilisateur, FGenre, texte)) Refuser(P, cMessageDroit, texte);
    // Left empty by deletion, cancellation and change of motive, whose reply then carries no
    // course.
    std::optional<uint32_t> resultat;
    switch (FGenre) {
      case TGenre::gsc_Suppression: Supprimer(); break;
      case TGenre::gsc_Verrouillage: ModifierVerrouillage(); resultat = FCours; break;
      case TGenre::gsc_Memo: resultat = ModifierMemo(); break;
      case TGenre::gsc_ModificationMatiere: resultat = ModifierMatiere(); break;
      case TGenre::gsc_ModificationRessources: resultat = ModifierRessources(); break;
      case TGenre::gsc_AnnulationDemande: AnnulerDemande(); resultat = FCours; break;
      case TGenre::gsc_AjoutDemandes: AjouterDemandes(); resultat = FCours; break;
      // FCours is read after the call, as the move may have replaced it; taking the number
      // beforehand could put the former course in the reply.
      case TGenre::gsc_PlacerCours: DeplacerCours(); resultat = FCours; break;
      case TGenre::gsc_CreerCours: CreerCours(); resultat = FCours; break;
      case TGenre::gsc_AnnulationCours: AnnulerCours(); break;
      case TGenre::gsc_RetablissementCours: resultat = RetablirCours(); break;
      case TGenre::gsc_ModificationMotifAnnulation: ModifierMotif(); break;
    }
    // An action can end with 0 or with a number that has no course behind it; the reply then goes
    // without "Cours", and the entry still succeeds.
    if (resultat && *resultat != 0 && FBase.XiCours()->ArticleExiste(*resultat)) {
      const TJSONValeur cours = FXml.Cours()->ArticleToJSON(*resultat, QString(), false, -1, -1);
      TJSONUtilitaire::AjouterObjet(P.JSONReponse(), QStringLiteral("Cours"), &cours);
    }
  }

 private:
  // Locked weeks are taken out silently: an entry for weeks 5 to 8 with week 5 locked works on 6
  // to 8. Only when no week is left does it end in a critical error. Without a grid nothing counts
  // as locked.
  void LireDomaines() {
    ITempsGrille* temps = FBase.ParametresTemps();
    const TypeDomaine verrou = temps ? DomaineVerrouillageGrille(*temps) : TypeDomaine();
    THttpSaisie::Verifier(TJSONUtilitaire::GetValeur(J, QStringLiteral("domaine")) &&
                          TJSONUtilitaire::GetDomaine(J, QStringLiteral("domaine"), FD));
    FD = FD - verrou;
    if (FD.EstVide()) EErreurCritiqueSaisieHttp::Declencher(HttpSaisieCours_RS_DomaineVide());
    // When no origin is sent, FO equals FD. That equality is how DeplacerCours and PlacerCours
    // recognise an entry that does not change weeks.
    if (TJSONUtilitaire::GetValeur(J, QStringLiteral("domaineOrigine"))) {
      THttpSaisie::Verifier(TJSONUtilitaire::GetDomaine(J, QStringLiteral("domaineOrigine"), FO));
      FO = FO - verrou;
      if (FO.EstVide()) EErreurCritiqueSaisieHttp::Declencher(HttpSaisieCours_RS_DomaineOrigineVide());
    } else {
      FO = FD;
    }
  }

  void LireCours() {
    // A creation has no course to check; FCours stays 0 until CreerCours sets it.
    if (FGenre == TGenre::gsc_CreerCours) return;
    // These two kinds name a cancellation and not a live course: "cours" is read through the
    // cancellation converter into FAnnulation, and FCours stays 0.
    if (FGenre == TGenre::gsc_RetablissementCours || FGenre == TGenre::gsc_ModificationMotifAnnulation) {
      THttpSaisie::Verifier(FXml.AnnulationCours()->GetNumeroJSON(J, QStringLiteral("cours"), FAnnulation));
      if (!FUtil.UtilisateurPeutModifierCoursAnnule(P, FAnnulation, FO))
        Refuser(P, cMessageDeplacement, HttpSaisieCours_RS_NonAutoriseCours());
      return;
    }
    THttpSaisie::Verifier(FXml.Cours()->GetNumeroJSON(J, QStringLiteral("cours"), FCours));
    if (!FBase.XiCours()->ArticleExiste(FCours)) EErreurSaisieHttp::Declencher(HttpSaisieCours_RS_ErreurCours());
    // Three kinds get past the protection here. ModifierRessources applies it itself by leaving
    // only rooms open, and the other two act on room requests.
    if (FGenre != TGenre::gsc_ModificationRessources && FGenre != TGenre::gsc_AnnulationDemande &&
        FGenre != TGenre::gsc_AjoutDemandes && FUtil.CoursProtegePourUtilisateur(P, FCours))
      Refuser(P, cMessageDroit, HttpSaisieCours_RS_CoursProtege());
    // Checked on FO, where the course is now, not on FD: a teacher who moves a course from week 5
    // to week 6 must be one of its teachers in week 5.
    if (!FUtil.UtilisateurPeutModifierCours(P, FCours, FO))
      Refuser(P, cMessageDeplacement, HttpSaisieCours_RS_NonAutoriseCours());
  }

  // Callers keep the notifier in a local, so that it lives until their service calls are done; a
  // discarded one would be destroyed at once.
  TNotifieurDebutFinOperationCours Operation(TypeOperationUtilisateur AOperation) {
    return TOperationUtilisateur::SetOperation(AOperation, FBase, Auteur(P));
  }

  // Brings the course to lock state ACible (1..3); nothing when it already
  // has it. False when the service answers an error.
  bool Verrouiller(TypeEtatCours ACible) {
    // A course already in the wanted state answers True without any service call, so asking twice
    // is harmless. An absent course answers True as well.
    if (!FBase.XiCours()->ArticleExiste(FCours) || FBase.XiCours()->Lire(FCours).Etat == ACible) return true;
    const uint32_t tableau[] = {FCours};
    Ptr<IServiceCours> service = ProxyServiceCours(FBase);
    Ptr<IResultat> r;
    // Three targets, three calls: Pose unlocks, Impose locks, TjsPose sets the yellow lock. Each
    // branch has its own op, destroyed at the end of the branch, while r lives on to be read
    // below.
    if (ACible == TypeEtatCours::Pose) {
      auto op = Operation(TypeOperationUtilisateur::TO_CoursDeverrouillage);
      r = service->DeverrouillerTableau(tableau, TypeOption::OOT_AnnulerSiErreur);
    } else {
      auto op = Operation(TypeOperationUtilisateur::TO_CoursVerrouillage);
      r = ACible == TypeEtatCours::Impose ? service->VerrouillerTableau(tableau, TypeOption::OOT_AnnulerSiErreur)
                                          : service->VerrouillerJauneTableau(tableau, TypeOption::OOT_AnnulerSiErreur);
    }
    return !ResultatEnErreur(r.get());
  }

  void Supprimer() {
    if (!FBase.XiCours()->ArticleExiste(FCours)) EErreurCritiqueSaisieHttp::Declencher(HttpSaisieCours_RS_CoursInexistant());
    auto op = Operation(TypeOperationUtilisateur::TO_CoursSuppression);
    bool ok = false;
    try {
      // A course in Impose or TjsPose is first brought to Pose. When this fails the deletion is
      // not tried, and ok stays False.
      if (Verrouiller(TypeEtatCours::Pose)) {
      const uint32_t tableau[] = {FCours};
      // Only the weeks of FD are passed, not those of the whole course.
      Ptr<IResultat> r = ProxyServiceCours(FBase)->SupprimerTableau(tableau, FD, false, true, false, 0,
                                                                    TypeOption::OOT_ContinuerSiErreurRetourSucces);
      ok = !ResultatEnErreur(r.get());
      }
    } catch (const Exception&) {
      // A raised failure joins a returned one in the single refusal below, which adds its message
      // once.
      ok = false;
    }
    if (!ok) Refuser(P, cMessageSuppression, HttpSaisieCours_RS_CoursNonSupprime());
  }

  void AnnulerCours() {
    bool ok = false;
    try {
      const uint32_t tableau[] = {FCours};
      // The same service call as in Supprimer, with the last two flags exchanged and the default
      // motive where Supprimer passes 0. The two calls must be kept apart when either is edited,
      // as only these arguments tell a cancellation from a deletion.
      Ptr<IResultat> r = ProxyServiceCours(FBase)->SupprimerTableau(
          tableau, FD, false, false, true, FBase.XiMotifAnnulation()->NumeroMotifParDefaut(),
          TypeOption::OOT_ContinuerSiErreurRetourSucces);
      ok = !ResultatEnErreur(r.get());
    } catch (const Exception&) {
      ok = false;
    }
    if (!ok) Refuser(P, cMessageAnnulation, HttpSaisieCours_RS_CoursNonSupprime());
  }

  void ModifierVerrouillage() {
    int32_t etat = -1;
    THttpSaisie::Verifier(TJSONUtilitaire::GetInteger(J, QStringLiteral("etatCours"), etat));
    // A state outside Impose to Pose changes nothing and raises nothing; the reply still carries
    // the course. A missing "etatCours" is another matter, stopped by Verifier above.
    if (etat < int32_t(TypeEtatCours::Impose) || etat > int32_t(TypeEtatCours::Pose)) return;
    bool ok = false;
    try {
      ok = Verrouiller(TypeEtatCours(etat));
    } catch (const Exception&) {
      ok = false;
    }
    if (!ok) Refuser(P, cMessageDeplacement, HttpSaisieCours_RS_ErreurVerrouillage());
  }

  uint32_t ModifierMemo() {
    QString memo;
    TJSONUtilitaire::GetString(J, QStringLiteral("memo"), 1000, memo);
    auto op = Operation(TypeOperationUtilisateur::TO_CoursMemo);
    TCardinalDynArray dest;
    try {
      const uint32_t tableau[] = {FCours};
      Ptr<IResultat> r =
          ProxyServiceCours(FBase)->ModifierMemoTableau(tableau, memo, FD, dest, TypeOption::OOT_AnnulerSiErreur);
      // A returned error raises from inside the try, which is why EErreurSaisieHttp has its own
      // catch.
      if (ResultatEnErreur(r.get())) Refuser(P, cMessageMemo, HttpSaisieCours_RS_ErreurMemo());
    } catch (const EErreurSaisieHttp&) {
      // Passed on as it is: Refuser has already added the message, and the next clause would add
      // it a second time.
      throw;
    } catch (const Exception&) {
      Refuser(P, cMessageMemo, HttpSaisieCours_RS_ErreurMemo());
    }
    // An empty list gives 0, which leaves the course out of the reply; of several courses only the
    // first is shown.
    return dest.empty() ? 0 : dest.front();
  }

  void AnnulerDemande() {
    uint32_t demande = 0;
    if (!FXml.DemandeReservation()->GetNumeroJSON(J, QStringLiteral("demande"), demande))
      EErreurSaisieHttp::Declencher(HttpSaisieCours_RS_DemandeNonTrouvee());
    if (!FBase.XiDemandeReservation()->ArticleExiste(demande))
      EErreurSaisieHttp::Declencher(HttpSaisieCours_RS_ErreurSuppressionDemande());
    const TypeDemandeReservation& d = FBase.XiDemandeReservation()->Lire(demande);
    // Stays 0 for an office user; the service receives a number only when a teacher cancels.
    uint32_t professeur = 0;
    switch (P.GenreUtilisateur) {
      case TypeHttpRessourceInternet::RessourceInternetEnseignants:
        // Kind and number must both match. Teachers are numbered among the resources and office
        // users elsewhere, so 12 can be a teacher and also a user, and the number alone would let
        // one cancel the other's request.
        if (d.GenreDemandeur != TypeDemandeurDemandeReservation::ddrProfesseur ||
            d.NumeroDemandeur != P.NumeroUtilisateur)
          EErreurSaisieHttp::Declencher(HttpSaisieCours_RS_DemandeNonProf());
        professeur = P.NumeroUtilisateur;
        break;
      case TypeHttpRessourceInternet::RessourceInternetAdministratifs:
        if (d.GenreDemandeur != TypeDemandeurDemandeReservation::ddrUtilisateur ||
            d.NumeroDemandeur != P.NumeroUtilisateur)
          EErreurSaisieHttp::Declencher(HttpSaisieCours_RS_DemandeNonUtilisateur());
        break;
      default: EErreurSaisieHttp::Declencher(HttpSaisieCours_RS_ErreurSuppressionDemande());
    }
    // The whole list is this one request, so a False here means that it was not cancelled.
    if (!THttpSaisieCours::AnnulerDemandes(FBase, {demande}, professeur))
      EErreurSaisieHttp::Declencher(HttpSaisieCours_RS_ErreurSuppressionDemande());
  }

  void ModifierMotif() {
    uint32_t motif = 0;
    if (!FXml.MotifAnnulation()->GetNumeroJSON(J, QStringLiteral("motif"), motif))
      EErreurSaisieHttp::Declencher(HttpSaisieCours_RS_MotifNonTrouve());
    try {
      // FAnnulation was read by LireCours and checked there against the user and the origin weeks.
      // Failure is known here only by exception.
      ServiceAnnulationCours(FBase)->ModifierMotif(FAnnulation, motif);
    } catch (const Exception&) {
      Refuser(P, cMessageMotif, HttpSaisieCours_RS_EchecMotif());
    }
  }

  // --- subject and resources ----------------------------------------------------------

  uint32_t ModifierMatiere() {
    uint32_t matiere = 0;
    // Number 0 is refused along with an unreadable reference. Unlike CreerCours, this kind does
    // not make a subject from a label.
    THttpSaisie::Verifier(FXml.Matiere()->GetNumeroJSON(J, QStringLiteral("matiere"), matiere) && matiere != 0);
    auto op = Operation(TypeOperationUtilisateur::TO_CoursModification);
    TypeParametresDiagnostic parametres;
    parametres.Clear();
    TCardinalDynArray dest;
    bool ok = false;
    try {
      const uint32_t tableau[] = {FCours};
      Ptr<IResultat> r = ProxyServiceCours(FBase)->ModifierMatiereTableau(tableau, matiere, FD, parametres, dest,
                                                                          TypeOption::OOT_ContinuerSiErreur);
      ok = !ResultatEnErreur(r.get());
    } catch (const Exception&) {
      ok = false;
    }
    if (!ok) Refuser(P, cMessageMatiere, HttpSaisieCours_RS_ErreurMatiere());
    // As for the memo, 0 means a reply without a course.
    return dest.empty() ? 0 : dest.front();
  }

  // The resources of the kinded references of array ANom, each once: rooms
  // only with ASalles, the others only with AAutres.
  TCardinalDynArray LireRessources(const TJSONValeur* AObjet, const QString& ANom, bool ASalles, bool AAutres) {
    TCardinalDynArray ressources;
    for (const TJSONValeur* item : TJSONUtilitaire::GetItemsObject(TJSONUtilitaire::GetTableau(AObjet, ANom))) {
      uint32_t numero = 0;
      TypeHttpRessourceInternet genre;
      // Only the kinds read from the resources' table.
      if (!FXml.GetNumeroEtGenreJSON(item, numero, genre) || numero == 0 ||
          FXml.ConvertisseurDeGenre(genre) != FXml.Ressource())
        continue;
      // What the user may not change is dropped without an error. An entry naming one room and one
      // teacher, sent with the room right alone, changes the room and still succeeds.
      if (!(genre == TypeHttpRessourceInternet::RessourceInternetSalles ? ASalles : AAutres)) continue;
      AjouterReferenceUneFois(ressources, numero);
    }
    return ressources;
  }

  uint32_t ModifierRessources() {
    const TypeDroitsUtilisateurHttp& d = P.DroitsUtilisateur;
    // LireCours let a protected course through for this kind, so the protection is applied here:
    // on such a course only rooms can be changed, and only with the room right.
    const bool protege = FUtil.CoursProtegePourUtilisateur(P, FCours);
    const bool autres = (d.AutoriserModificationCours || d.AutoriserCreationCours) && !protege;
    const TCardinalDynArray ajouts =
        LireRessources(J, QStringLiteral("listeAjout"), d.AutoriserSaisieSalleDansCours, autres);
    // Not const, unlike the additions: the teacher's own number may be erased from it below.
    TCardinalDynArray retraits =
        LireRessources(J, QStringLiteral("listeSuppression"), d.AutoriserSaisieSalleDansCours, autres);
    // A teacher never takes himself out of a course.
    if (P.GenreEspace == TypeHttpEspace::HttpEspace_Enseignants)
      std::erase(retraits, P.NumeroUtilisateur);
    auto op = Operation(TypeOperationUtilisateur::TO_CoursModification);
    Ptr<IServiceCours> service = ProxyServiceCours(FBase);
    // Removals go before additions, one resource at a time, and the last argument tells the
    // service whether additions follow. The first failure stops the entry, with the label of the
    // resource at fault in its message.
    for (const uint32_t ressource : retraits) {
      try {
        service->SoustraireRessource(FCours, ressource, FD, FD, !ajouts.empty());
      } catch (const Exception&) {
        P.AjouterMessageErreur(cMessageRessource, FXml.Ressource()->StrLibelle(ressource));
        EErreurSaisieHttp::Declencher(HttpSaisieCours_RS_ErreurRessource());
      }
    }
    // Also reached when both lists were filtered down to nothing; the course then goes back
    // unchanged.
    if (ajouts.empty()) return FCours;
    TypeParametresDiagnostic parametres;
    parametres.Clear();
    parametres.TotalementLibres = true;
    TCardinalDynArray dest;
    bool ok = false;
    try {
      const uint32_t tableau[] = {FCours};
      Ptr<IResultat> r = service->RemplacerRessourcesPourTableau(tableau, dest, 0, 0, ajouts, FD, parametres,
                                                                 TypeOption::OOT_ContinuerSiErreurRetourSucces);
      // Exactly one course must come back, as it becomes FCours and the course of the reply. None
      // or two count as a failure even without an error result.
      ok = !ResultatEnErreur(r.get()) && dest.size() == 1;
    } catch (const Exception&) {
      ok = false;
    }
    if (!ok) Refuser(P, cMessageRessource, HttpSaisieCours_RS_ErreurRessource());
    FCours = dest.front();
    return FCours;
  }

  // --- room requests ------------------------------------------------------------------

  // Whether the rooms of ASalles (each on its weeks) are free at the course's
  // place, tried on a local copy of the course that carries them.
  bool SallesLibres(const TCardinalDynArray& ASalles, const TDomaineDynArray& ADomaines) {
    // The answer is False whenever the question cannot be put: no course, no place, or no local
    // copy. AjouterDemandes then refuses the rooms.
    if (FCours == 0 || !FBase.XiCours()->ArticleExiste(FCours)) return false;
    // A copy, so that place and duration stay at hand while the local course is made and tried.
    const TypeCours c = FBase.XiCours()->Lire(FCours);
    if (!EtatPlaceWeb(c.Etat)) return false;
    TRessourcesCoursLocal ressources;
    // The two lists run in parallel: ADomaines needs at least as many entries as ASalles.
    for (std::size_t i = 0; i < ASalles.size(); ++i) ressources.emplace_back(ASalles[i], ADomaines[i]);
    uint32_t local = 0;
    if (!CreerCopieLocaleCours(FBase, FCours, cDomaineComplet, local, ressources, false)) return false;
    TypeSymptomes symptomes;
    // Free means no overlapping week at all. The rooms are tried together, so one busy week in one
    // room refuses the whole list.
    const bool libres =
        TEvaluationUtilitaire::GetDomaineDeSuperposition(FBase, local, c.Place, c.Duree, symptomes).EstVide();
    // The local course is only a trial; it goes before the answer is returned, whether the rooms
    // are free or not.
    SupprimerCoursLocal(FBase, local);
    return libres;
  }

  // Serves its own kind of entry and the end of CreerCours. Either way FCours must already be the
  // course concerned, and it must be placed if its rooms are to be tested.
  void AjouterDemandes() {
    const TJSONValeur* demande = TJSONUtilitaire::GetObjet(J, QStringLiteral("demande"));
    if (!demande) EErreurSaisieHttp::Declencher(HttpSaisieCours_RS_InfosDemandes());
    uint32_t periode = 0, site = 0, capacite = 0;
    // Period, site and capacity are optional: their reads are not tested, so a missing one does
    // not refuse the request.
    FXml.Periode()->GetNumeroJSON(demande, QStringLiteral("periode"), periode);
    FXml.Site()->GetNumeroJSON(demande, QStringLiteral("site"), site);
    TJSONUtilitaire::GetCardinal(demande, QStringLiteral("capacite"), capacite);
    QString commentaire;
    TJSONUtilitaire::GetString(demande, QStringLiteral("commentaire"), 1000, commentaire);
    TCardinalDynArray sousFamilles, salles;
    for (const TJSONValeur* item :
         TJSONUtilitaire::GetItemsObject(TJSONUtilitaire::GetTableau(demande, QStringLiteral("listeSousFamille")))) {
      uint32_t n = 0;
      if (FXml.SousFamille()->GetNumeroJSON(item, n) && n != 0) AjouterReferenceUneFois(sousFamilles, n);
    }
    for (const TJSONValeur* item :
         TJSONUtilitaire::GetItemsObject(TJSONUtilitaire::GetTableau(demande, QStringLiteral("listeSalles")))) {
      uint32_t n = 0;
      // The resources' table holds teachers as well as rooms, so the kind is checked; a reference
      // that is not a room is skipped without an error.
      if (FXml.Ressource()->GetNumeroJSON(item, n) && n != 0 &&
          FBase.XiRessource()->Genre(n) == TypeGenreRessource::Salle)
        AjouterReferenceUneFois(salles, n);
    }
    // One request per (room, weeks); without a room, one request of none.
    TCardinalDynArray pairesSalles = salles;
    // Rooms 31 and 32 make two pairs and must give two requests. No room makes one pair with
    // number 0 and must give one. The size of creees is compared with that count below.
    if (pairesSalles.empty()) pairesSalles.push_back(0);
    const TDomaineDynArray domaines(pairesSalles.size(), FD);
    // SallesLibres comes last in the condition, so the local course is built only when the answer
    // matters: not without rooms, not for a user allowed to ask for busy rooms, not from the
    // office's space. The original list salles is tested, without the added 0.
    if (!salles.empty() && !P.DroitsUtilisateur.AutoriserReservationSalleSiSalleOccupe &&
        P.GenreEspace != TypeHttpEspace::HttpEspace_Secretariat && !SallesLibres(salles, domaines))
      EErreurSaisieHttp::Declencher(HttpSaisieCours_RS_SalleNonLibre());
    const bool professeur = P.GenreUtilisateur == TypeHttpRessourceInternet::RessourceInternetEnseignants;
    TCardinalDynArray creees;
    bool ok = false;
    try {
      ServiceDemandeReservation(FBase)->CreerAvecCoursExistant(
          professeur ? TypeDemandeurDemandeReservation::ddrProfesseur : TypeDemandeurDemandeReservation::ddrUtilisateur,
          P.NumeroUtilisateur, FCours, site, periode, capacite, TypeEtatLorsDemande::eld_Libre, pairesSalles, domaines,
          sousFamilles, commentaire, creees);
      // Fewer requests than pairs is a failure, even though the service raised nothing.
      ok = creees.size() == pairesSalles.size();
    } catch (const Exception&) {
      ok = false;
    }
    if (!ok) EErreurSaisieHttp::Declencher(HttpSaisieCours_RS_ErreurCreationDemande());
  }

  // --- moves --------------------------------------------------------------------------

  // The place and duration of the entry, within the week's grid and the day.
  void LirePlaceEtDuree(int32_t& APlace, int32_t& ADuree, bool ACritique) {
    const bool place = TJSONUtilitaire::GetInteger(J, QStringLiteral("place"), APlace);
    const bool duree = TJSONUtilitaire::GetInteger(J, QStringLiteral("duree"), ADuree);
    ITempsGrille* temps = FBase.ParametresTemps();
    // At least 1, as the remainder below divides by it.
    const int32_t parJour = temps ? std::max(temps->GetPlacesParJour(), 1) : 1;
    // Without a grid the week has 0 places, so any place is refused.
    const int32_t places = temps ? temps->GetNbPlacesSemaine() : 0;
    const bool placeValide = place && APlace >= 0 && APlace < places;
    // The course must end within its day. With 20 places a day, place 38 is position 18 of its
    // day: a duration of 2 fits (18 + 2 = 20), 3 does not. The day is tested only for a valid
    // place, so that a bad place is not also taken for a bad duration.
    const bool dureeValide = duree && ADuree >= 1 && (!placeValide || APlace % parJour + ADuree <= parJour);
    // A creation gets the general JSON error, a move one of the two named refusals below, the
    // place being reported first.
    if (ACritique) {
      THttpSaisie::Verifier(placeValide && dureeValide);
      return;
    }
    if (!placeValide) EErreurSaisieHttp::Declencher(HttpSaisieCours_RS_PlaceNonTrouvee());
    if (!dureeValide) EErreurSaisieHttp::Declencher(HttpSaisieCours_RS_DureeNonTrouvee());
  }

  // AParLeHaut says which end moves: DeplacerCours passes True when the start changes and the end
  // is kept, False when the duration changes from the same start.
  void ModifierDuree(int32_t ADuree, bool AParLeHaut, const TypeDomaine& ADomaine, const QString& AErreur) {
    TCardinalDynArray dest;
    try {
      const uint32_t tableau[] = {FCours};
      Ptr<IResultat> r = ProxyServiceCours(FBase)->ModifierDureeTableau(tableau, ADuree, AParLeHaut, true, ADomaine,
                                                                        dest, TypeOption::OOT_AnnulerSiErreur);
      if (ResultatEnErreur(r.get())) Refuser(P, cMessageDeplacement, AErreur);
    } catch (const EErreurSaisieHttp&) {
      throw;
    } catch (const Exception&) {
      Refuser(P, cMessageDeplacement, AErreur);
    }
    // The next steps must work on the course handed back; with an empty list the current one
    // stays.
    if (!dest.empty()) FCours = dest.front();
  }

  void DeplacerCours() {
    if (!FBase.XiCours()->ArticleExiste(FCours)) EErreurSaisieHttp::Declencher(HttpSaisieCours_RS_ErreurCours());
    // A copy taken before any change. PlacerCours needs the lock state the course had at the
    // start, even after Deposer and ModifierDuree have altered or replaced it.
    const TypeCours c = FBase.XiCours()->Lire(FCours);
    TypeDomaine affichage;
    THttpSaisie::Verifier(TJSONUtilitaire::GetDomaine(J, QStringLiteral("domaineAffichage"), affichage));
    int32_t place = 0, duree = 0;
    LirePlaceEtDuree(place, duree, false);
    // 4 is a change of place or weeks, 2 a change of duration, 6 both, and 1 a new start with the
    // end kept. From place 10 and duration 4, place 12 with duration 2 gives 1 (both end at 14),
    // 10 with 6 gives 2, 12 with 4 gives 4, and 12 with 6 gives 6.
    int32_t m = place != c.Place || !(FO == FD) ? 4 : 0;
    // Case 1 also needs unchanged weeks: the same 12 with 2, but from other origin weeks, gives 4
    // + 2 = 6.
    if (duree != c.Duree) m = FO == FD && c.Place + c.Duree == place + duree ? 1 : m + 2;
    switch (m) {
      case 1:
      case 2: {
        auto op = Operation(TypeOperationUtilisateur::TO_CoursDuree);
        ModifierDuree(duree, m == 1, FD, HttpSaisieCours_RS_ErreurDuree());
        break;
      }
      case 4: {
        // The former lock state goes along, so a locked course is locked again at its new place.
        auto op = Operation(TypeOperationUtilisateur::TO_CoursPlacement);
        PlacerCours(FD, FO, affichage, c.Etat, place);
        break;
      }
      case 6: {
        // One operation spans the three steps, whose order matters: off its place, resized while
        // still on the origin weeks, then carried to the target weeks. PlacerCours takes FO as the
        // weeks the course is on, so the resizing must use FO and not FD.
        auto op = Operation(TypeOperationUtilisateur::TO_CoursModification);
        Deposer(FO);
        ModifierDuree(duree, false, FO, HttpSaisieCours_RS_ErreurDepositionDuree());
        PlacerCours(FD, FO, affichage, c.Etat, place);
        break;
      }
      // 0: the entry asks for what the course already has, and nothing is called.
      default: break;
    }
  }

  // May replace FCours, so a course read before this call must be read again through FCours before
  // its placement is relied on.
  void Deposer(const TypeDomaine& ADomaine) {
    TCardinalDynArray dest;
    try {
      const uint32_t tableau[] = {FCours};
      Ptr<IResultat> r = ProxyServiceCours(FBase)->DepositionnerTableau(tableau, false, ADomaine, 0, dest,
                                                                        TypeOption::OOT_AnnulerSiErreur);
      if (ResultatEnErreur(r.get())) Refuser(P, cMessageDeplacement, HttpSaisieCours_RS_ErreurDeposition());
    } catch (const EErreurSaisieHttp&) {
      throw;
    } catch (const Exception&) {
      Refuser(P, cMessageDeplacement, HttpSaisieCours_RS_ErreurDeposition());
    }
    if (!dest.empty()) FCours = dest.front();
  }

  // The diagnostic of the course at APlace over ADomaine, ASelf its own
  // overlap weeks; holidays left out when the user may place on them.
  // False when the place is outside the evaluation's grid.
  bool Diagnostiquer(int32_t APlace, const TypeDomaine& ADomaine, const TypeDomaine& ASelf,
                     TDiagnosticPlaceCours& ADiagnostic) {
    // Dereferenced without a test because both ways into PlacerCours pass LirePlaceEtDuree first,
    // which refuses any place when the base has no grid.
    ITempsGrille& temps = *FBase.ParametresTemps();
    const int32_t horaires = std::max(temps.GetPlacesParJour(), 1);
    // Whole days only: 100 places a week at 20 a day make 5 days.
    const int32_t jours = temps.GetNbPlacesSemaine() / horaires;
    // The span below is only a view of this array, which must therefore stay alive while the
    // evaluation is in use.
    const TMetaContrainteClass feries[] = {&TMetaContrainteJourFerie};
    const std::span<const TMetaContrainteClass> ignorees =
        P.DroitsUtilisateur.AutoriserSaisieJourFerie ? std::span<const TMetaContrainteClass>(feries)
                                                     : std::span<const TMetaContrainteClass>();
    const std::unique_ptr<TEvaluationCours> evaluation = CreerEvaluationPlacementCours(
        FBase, FCours, jours, horaires, false, true, cPonderationsCalculateurParDefaut, ADomaine, ASelf,
        FBase.XiCours()->Lire(FCours).NumeroCoursCopie, ignorees, 0);
    // An evaluation that could not be made answers False, just like a place outside the grid.
    return evaluation && evaluation->GetDiagnosticPlace(APlace, ADiagnostic, false);
  }

  // AD holds the target weeks and AO the present ones. When they differ, the course changes weeks
  // first and is then diagnosed on its new ones; when they are equal it goes straight to the
  // diagnostic. The diagnostic must follow the change of weeks, since it reads the course through
  // FCours.
  void PlacerCours(const TypeDomaine& AD, const TypeDomaine& AO, const TypeDomaine& AA, TypeEtatCours AEtat,
                   int32_t APlace) {
    Ptr<IServiceCours> service = ProxyServiceCours(FBase);
    if (!(AD == AO)) {
      // A course that is still placed leaves its place before its weeks change. In a move with a
      // new duration Deposer has already been called, so the state is looked up and not assumed.
      if (EtatPlaceWeb(FBase.XiCours()->Lire(FCours).Etat)) Deposer(AO);
      // Read after Deposer, which may have changed FCours.
      const TypeCours c = FBase.XiCours()->Lire(FCours);
      TypeParamModifExistenceCours modif;
      modif.Clear();
      // A mobile course only gains the target weeks missing from its potential ones and loses
      // none. Any other course trades AO for AD: from week 5 to week 6, it adds 6 and removes 5.
      if (c.CoursMobile) {
        modif.DPAAjouter = AD - c.DomainePotentiel;
      } else {
        modif.DCAAjouter = AD;
        modif.DCAEnlever = AO;
      }
      modif.LeVerrouillageEstActif = false;
      modif.PlacementSurJourFerie = true;
      modif.PlaceFutur = APlace;
      modif.OnForcePlacementCours = true;
      modif.DeplacementDomaineAEnleverVersDomaineAJouter = true;
      modif.PeriodeAffichage = AA;
      // With nothing to add or remove the service is not called, as for a mobile course whose
      // potential weeks already hold the whole of AD.
      if (!modif.DPAAjouter.EstVide() || !modif.DPAEnlever.EstVide() || !modif.DCAAjouter.EstVide() ||
          !modif.DCAEnlever.EstVide()) {
        TCardinalDynArray dest;
        int32_t supprimes = 0;
        bool ok = false;
        try {
          const uint32_t tableau[] = {FCours};
          Ptr<IResultat> r = service->ModifierDomainesTableau(tableau, modif, false, 0, dest, supprimes,
                                                              TypeOption::OOT_AnnulerSiErreur);
          // A single course must come back, because a single one is placed next.
          ok = !ResultatEnErreur(r.get()) && dest.size() == 1;
        } catch (const Exception&) {
          ok = false;
        }
        if (!ok) Refuser(P, cMessageDeplacement, HttpSaisieCours_RS_ErreurDomaine());
        FCours = dest.front();
      }
    }
    const TypeCours c = FBase.XiCours()->Lire(FCours);
    // For a Superposable course, the target weeks that are not origin weeks: 5 to 8 from 5 to 6
    // leaves 7 and 8. Others get an empty set. The diagnostic and ModifierPlace must receive the
    // same set, or the place would be judged on other terms than it is taken.
    const TypeDomaine self = c.Fractionnement == TypeGenreFractionnement::Superposable ? AD - AO : TypeDomaine();
    TDiagnosticPlaceCours diagnostic(AD, true);
    const TypeDroitsUtilisateurHttp& d = P.DroitsUtilisateur;
    // A place that cannot be diagnosed counts as red: only AutoriserSaisieInvalide lets it go on
    // to the service.
    if (!Diagnostiquer(APlace, AD, self, diagnostic)) {
      if (!d.AutoriserSaisieInvalide) Refuser(P, cMessageDeplacement, HttpSaisieCours_RS_CoursRouge());
    } else {
      // From the narrowest reason to the widest. No right lifts an occupation found here,
      // AutoriserSaisieJourFerie lifts a holiday, AutoriserSaisieInvalide the remaining red
      // symptoms. One symptom on a single week of AD refuses the whole placing.
      if (!diagnostic.DomaineDesSymptomes(cRefusWebOccupe).EstVide())
        Refuser(P, cMessageDeplacement, HttpSaisieCours_RS_CoursOccupe());
      if (!d.AutoriserSaisieJourFerie && !diagnostic.DomaineDesSymptomes(cRefusWebFerie).EstVide())
        Refuser(P, cMessageDeplacement, HttpSaisieCours_RS_CoursFerie());
      if (!d.AutoriserSaisieInvalide && !diagnostic.DomaineDesSymptomes(cRefusWebRouge).EstVide())
        Refuser(P, cMessageDeplacement, HttpSaisieCours_RS_CoursRouge());
    }
    uint32_t dest = 0, hors = 0;
    try {
      // AEtat is the lock state at the new place: the former one for a move, the one asked for in
      // a creation. The holiday right is passed on as well, so the service gets the same setting
      // as the diagnostic.
      service->ModifierPlace(FCours, dest, hors, APlace, AEtat, AD, true, true, d.AutoriserSaisieJourFerie, false, AD,
                             self, false);
    } catch (const Exception&) {
      Refuser(P, cMessageDeplacement, HttpSaisieCours_RS_ErreurPlacer());
    }
    // A dest still at 0 keeps the current course.
    if (dest != 0) FCours = dest;
  }

  // --- creation and restoring ---------------------------------------------------------

  void CreerCours() {
    int32_t place = 0, duree = 0, etat = 0;
    // Read first, so that a bad place or duration stops the entry before a subject or a course has
    // been created.
    LirePlaceEtDuree(place, duree, true);
    TJSONUtilitaire::GetInteger(J, QStringLiteral("etatCours"), etat);
    // A state outside Impose to Pose gives an unlocked course and no error, unlike the place and
    // the duration.
    const TypeEtatCours etatCours =
        etat >= int32_t(TypeEtatCours::Impose) && etat <= int32_t(TypeEtatCours::Pose) ? TypeEtatCours(etat)
                                                                                         : TypeEtatCours::Pose;
    uint32_t matiere = 0;
    // The number is tried first, then the label. A label that matches no subject creates one, grey
    // and without a code. An empty label or a failed creation leaves 0, refused below.
    if (!FXml.Matiere()->GetNumeroJSON(J, QStringLiteral("matiere"), matiere) || matiere == 0) {
      QString libelle;
      THttpSaisie::Verifier(
          TJSONUtilitaire::GetLibelle(TJSONUtilitaire::GetObjet(J, QStringLiteral("matiere")), libelle));
      matiere = libelle.isEmpty() ? 0 : FBase.XiMatiere()->NumeroParLibelleEtCode(libelle, QString());
      if (matiere == 0 && !libelle.isEmpty()) {
        try {
          ServiceMatiere(FBase)->Creer(QString(), libelle, CouleurGrise, matiere);
        } catch (const Exception&) {
          matiere = 0;
        }
      }
    }
    if (matiere == 0 || !FBase.XiMatiere()->ArticleExiste(matiere))
      EErreurSaisieHttp::Declencher(HttpSaisieCours_RS_SansMatiere());
    const bool professeur = P.GenreUtilisateur == TypeHttpRessourceInternet::RessourceInternetEnseignants;
    // True for the kinds other than rooms: Executer has already checked the creation right. Rooms
    // still need their own right and are dropped without it.
    TCardinalDynArray ressources =
        LireRessources(J, QStringLiteral("listeRessources"), P.DroitsUtilisateur.AutoriserSaisieSalleDansCours, true);
    // A teacher is put among the resources of his course even when the entry leaves him out, and
    // only once when it names him.
    if (professeur) AjouterReferenceUneFois(ressources, P.NumeroUtilisateur);
    const TDomaineDynArray domaines(ressources.size(), FD);
    // Only an office user gets the option to create a course without resources; a teacher's list
    // holds at least himself.
    TypeOptionsOrdreCours options;
    if (P.GenreUtilisateur == TypeHttpRessourceInternet::RessourceInternetAdministratifs)
      options.Inclure(TypeOptionOrdreCours::OOC_AutoriserCoursSansRessource);
    Ptr<IServiceCours> service = ProxyServiceCours(FBase);
    {
      // The inner block ends the life of op before the protection and the placing begin.
      auto op = Operation(TypeOperationUtilisateur::TO_CoursCreation);
      try {
        service->Creer(matiere, duree, ressources, domaines, false, FD, FD, FD.NombreSemaines(), false, false, options,
                       FCours);
      } catch (const Exception&) {
        FCours = 0;
      }
      // A service that returns without a usable course is treated like one that raised.
      if (FCours == 0 || !FBase.XiCours()->ArticleExiste(FCours))
        Refuser(P, cMessageCreation, HttpSaisieCours_RS_CreationImpossible());
    }
    uint32_t proprietaire = P.NumeroUtilisateur;
    // For a teacher the owner is that of his resource; for an office user it is his own number.
    // When this names no user copy, the current user's copy is taken, so a teacher without an
    // owner can still create.
    if (professeur)
      proprietaire = FBase.XiRessource()->ArticleExiste(P.NumeroUtilisateur)
                         ? FBase.XiRessource()->Lire(P.NumeroUtilisateur).Proprietaire
                         : 0;
    if (proprietaire == 0 || !FBase.XiCopieUtilisateur()->ArticleExiste(proprietaire))
      proprietaire = FBase.Requetes().AdministreUtilisateur->CopieUtilisateurCourant();
    try {
      // Done before PlacerCours, which may replace FCours: the owner and free access go to the
      // course just created.
      service->ModifierProtection(FCours, TypeProtectionAcces::AccesLibre, proprietaire);
    } catch (const Exception&) {
      Refuser(P, cMessageCreation, HttpSaisieCours_RS_ErreurProtection());
    }
    // The same weeks three times mean no change of weeks, so PlacerCours goes straight to the
    // diagnostic and the placing.
    PlacerCours(FD, FD, FD, etatCours, place);
    // The request comes last because SallesLibres needs the course at its place. It has a right of
    // its own, tested here since Executer tested only the creation right for this entry.
    if (TJSONUtilitaire::GetObjet(J, QStringLiteral("demande"))) {
      if (!P.DroitsUtilisateur.AutoriserReservationSalle)
        Refuser(P, cMessageCreation, HttpSaisieCours_RS_DroitReservation());
      AjouterDemandes();
    }
  }

  uint32_t RetablirCours() {
    uint32_t cours = 0;
    bool ok = false;
    try {
      // The course comes back on the weeks of FD in state Pose, whatever lock it had before. A
      // number left at 0 is no refusal; it only leaves the course out of the reply.
      Ptr<IResultat> r = ProxyServiceCours(FBase)->CreerAPartirAnnulationRetablirSeance(
          FAnnulation, FD, TypeEtatCours::Pose, false, false, cours);
      ok = !ResultatEnErreur(r.get());
    } catch (const Exception&) {
      ok = false;
    }
    if (!ok) Refuser(P, cMessageRetablissement, HttpSaisieCours_RS_NonRetabli());
    return cours;
  }

  TBaseXiKS& FBase;
  TXmlDonnee& FXml;
  TUtilitaireHttpSaisieCours& FUtil;
  TParametresHttpSaisie& P;
  const TJSONValeur* J;
  // Only a starting value: Executer sets the kind of the entry before anything reads it.
  TGenre FGenre = TGenre::gsc_Suppression;
  // Target and origin weeks, without the locked ones, and neither is empty once LireDomaines has
  // returned.
  TypeDomaine FD, FO;
  // FAnnulation serves the restoring and the change of motive, FCours the other kinds; the one not
  // used stays 0.
  uint32_t FCours = 0, FAnnulation = 0;
};

}  // namespace

// Does not look at who owns the requests: both handlers compare them with the user beforehand. A
// raised error and a returned one alike come back as False, so the caller chooses how to report
// it.
bool THttpSaisieCours::AnnulerDemandes(TBaseXiKS& ABaseXi, const TCardinalDynArray& ADemandes,
                                       uint32_t ANumeroProfesseur) {
  try {
    Ptr<IResultat> r = ServiceDemandeReservation(ABaseXi)->ModifierEtatDemandeTableau(
        ADemandes, TypeEtatDemandeReservation::tdrDemandeAnnulee, ANumeroProfesseur, false, false,
        TypeOption::OOT_ContinuerSiErreurRetourSucces);
    return !ResultatEnErreur(r.get());
  } catch (const Exception&) {
    return false;
  }
}

void THttpSaisieCours::Saisie(TParametresHttpSaisie& AParametres) {
  // A new state object for each entry, gone at the end of the statement, so no course or week
  // carries over to the next one.
  TSaisieCours(*this, *FBaseXi, *FXmlDonnee, FGestionnaireUtilitaires->UtilitaireCours(), AParametres).Executer();
}

// Goes through the listed requests and cancels those that are the user's own and marked as
// modified. The kind of user decides under which kind of applicant his requests are looked up, and
// whether a teacher's number goes to the service.
void THttpSaisiesReservationDeSalle::Saisie(TParametresHttpSaisie& AParametres) {
  TypeDemandeurDemandeReservation genre;
  uint32_t professeur = 0;
  switch (AParametres.GenreUtilisateur) {
    case TypeHttpRessourceInternet::RessourceInternetEnseignants:
      genre = TypeDemandeurDemandeReservation::ddrProfesseur;
      professeur = AParametres.NumeroUtilisateur;
      break;
    case TypeHttpRessourceInternet::RessourceInternetAdministratifs:
      genre = TypeDemandeurDemandeReservation::ddrUtilisateur;
      break;
    // Declencher raises, so genre has a value whenever the switch is left normally.
    default: EErreurCritiqueSaisieHttp::Declencher(HttpSaisiesReservationDeSalle_RS_GenreUtilisateurIncorrect());
  }
  // Looked up once for the whole list, by number and kind together, so that a user with a
  // teacher's number does not get that teacher's requests.
  const TCardinalDynArray miennes = FBaseXi->XiDemandeReservation()->IdentsParDemandeur(AParametres.NumeroUtilisateur, genre);
  const TJSONValeur* liste = TJSONUtilitaire::GetTableau(AParametres.JSONParametres(), QStringLiteral("listeDemandes"));
  for (const TJSONValeur* item : TJSONUtilitaire::GetItemsObject(liste)) {
    // The try is inside the loop: when TraiterException accepts the exception of one item, the
    // following items are still handled. One it does not accept ends the whole entry.
    try {
      uint32_t demande = 0;
      // An item without a readable request is passed over and raises nothing.
      if (!FXmlDonnee->DemandeReservation()->GetNumeroJSON(item, demande)) continue;
      TypeXmlEtatNoeud etat;
      TJSONUtilitaire::GetEtat(item, etat);
      // Both conditions must hold. A request of someone else and an own request not marked as
      // modified end in the same exception, raised before any service call for this item.
      if (std::find(miennes.begin(), miennes.end(), demande) == miennes.end() ||
          etat != TypeXmlEtatNoeud::XmlEtatNoeud_Modification)
        EAnnulationSaisieHttp::Declencher(HttpSaisiesReservationDeSalle_RS_DemandeNonSaisissable());
      THttpSaisieCours::AnnulerDemandes(*FBaseXi, {demande}, professeur);
    } catch (const Exception& e) {
      if (!AParametres.TraiterException(e)) throw;
    }
  }
}

KS_CLASSE_DEFINIE(THttpSaisieCours)
KS_CLASSE_DEFINIE(THttpSaisiesReservationDeSalle)

}  // namespace ks
