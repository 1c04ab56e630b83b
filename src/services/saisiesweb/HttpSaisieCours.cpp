#include "services/saisiesweb/HttpSaisieCours.h"

#include <algorithm>
#include <exception>
#include <nlohmann/json.hpp>
#include <optional>

#include "core/serialisation/Resultat.h"
#include "database/distant/ResultatsTableau.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_AnnulationCours.h"
#include "model/interfaces/ServiceKS_Cours.h"
#include "model/interfaces/ServiceKS_DemandeReservation.h"
#include "model/parametres/TempsGrille.h"
#include "model/requetes/RequetesAnnulationCalendrier.h"
#include "model/services/AccesseursServices.h"
#include "model/services/DerniereOperationCours.h"
#include "model/tables/TableKS_AnnulationCours.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_DemandeReservation.h"
#include "services/saisiesweb/JSONUtilitaireXi.h"
#include "services/saisiesweb/ParametresHttpSaisie.h"
#include "services/saisiesweb/ResultatSaisieHttp.h"
#include "services/saisiesweb/XmlDonnee.h"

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
constexpr int32_t cMessageDroit = 1, cMessageSuppression = 3, cMessageDeplacement = 4, cMessageMemo = 7,
                  cMessageAnnulation = 8, cMessageMotif = 10;

[[noreturn]] void Refuser(TParametresHttpSaisie& AParametres, int32_t AGenreMessage, const QString& ATexte) {
  if (AGenreMessage >= 0) AParametres.AjouterMessageErreur(AGenreMessage, QString());
  EErreurSaisieHttp::Declencher(ATexte);
}

bool ResultatEnErreur(IResultat* AResultat) { return AResultat && AResultat->EstErreur(); }

TypeModifiant Auteur(const TParametresHttpSaisie& AParametres) {
  TypeModifiant m;
  m.Genre = AParametres.GenreEspace == TypeHttpEspace::HttpEspace_Secretariat ? TypeGenreModifiant::dmUtilisateur
                                                                                : TypeGenreModifiant::dmRessource;
  m.Numero = AParametres.NumeroUtilisateur;
  return m;
}

// The right kind AGenre requires, and the text of its refusal.
bool DroitDuGenre(const TypeDroitsUtilisateurHttp& D, TGenre AGenre, QString& ATexte) {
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
      return D.AutoriserModificationCours || D.AutoriserSaisieSalleDansCours || D.AutoriserCreationCours;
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
  TSaisieCours(THttpSaisieCours& AHandler, TBaseXiKS& ABaseXi, TXmlDonnee& AXml, TUtilitaireHttpSaisieCours& AUtil,
               TParametresHttpSaisie& AParametres)
      : FBase(ABaseXi), FXml(AXml), FUtil(AUtil), P(AParametres), J(AParametres.JSONParametres()) {
    (void)AHandler;
  }

  void Executer() {
    int32_t genre = -1;
    if (!TJSONUtilitaire::GetInteger(J, QStringLiteral("genreSaisie"), genre) || genre < 0 ||
        genre > int32_t(TGenre::gsc_ModificationMotifAnnulation))
      EErreurSaisieHttp::Declencher(HttpSaisieCours_RS_GenreNonAutorise());
    FGenre = TGenre(genre);
    LireDomaines();
    LireCours();
    QString texte;
    if (!DroitDuGenre(P.DroitsUtilisateur, FGenre, texte)) Refuser(P, cMessageDroit, texte);
    std::optional<uint32_t> resultat;
    switch (FGenre) {
      case TGenre::gsc_Suppression: Supprimer(); break;
      case TGenre::gsc_Verrouillage: ModifierVerrouillage(); resultat = FCours; break;
      case TGenre::gsc_Memo: resultat = ModifierMemo(); break;
      case TGenre::gsc_AnnulationDemande: AnnulerDemande(); resultat = FCours; break;
      case TGenre::gsc_AnnulationCours: AnnulerCours(); break;
      case TGenre::gsc_ModificationMotifAnnulation: ModifierMotif(); break;
      default: EErreurSaisieHttp::Declencher(HttpSaisieCours_RS_GenreNonAutorise());
    }
    if (resultat && *resultat != 0 && FBase.XiCours()->ArticleExiste(*resultat)) {
      const TJSONValeur cours = FXml.Cours()->ArticleToJSON(*resultat, QString(), false, -1, -1);
      TJSONUtilitaire::AjouterObjet(P.JSONReponse(), QStringLiteral("Cours"), &cours);
    }
  }

 private:
  void LireDomaines() {
    ITempsGrille* temps = FBase.ParametresTemps();
    const TypeDomaine verrou = temps ? DomaineVerrouillageGrille(*temps) : TypeDomaine();
    THttpSaisie::Verifier(TJSONUtilitaire::GetValeur(J, QStringLiteral("domaine")) &&
                          TJSONUtilitaire::GetDomaine(J, QStringLiteral("domaine"), FD));
    FD = FD - verrou;
    if (FD.EstVide()) EErreurCritiqueSaisieHttp::Declencher(HttpSaisieCours_RS_DomaineVide());
    if (TJSONUtilitaire::GetValeur(J, QStringLiteral("domaineOrigine"))) {
      THttpSaisie::Verifier(TJSONUtilitaire::GetDomaine(J, QStringLiteral("domaineOrigine"), FO));
      FO = FO - verrou;
      if (FO.EstVide()) EErreurCritiqueSaisieHttp::Declencher(HttpSaisieCours_RS_DomaineOrigineVide());
    } else {
      FO = FD;
    }
  }

  void LireCours() {
    if (FGenre == TGenre::gsc_CreerCours) return;
    if (FGenre == TGenre::gsc_RetablissementCours || FGenre == TGenre::gsc_ModificationMotifAnnulation) {
      THttpSaisie::Verifier(FXml.AnnulationCours()->GetNumeroJSON(J, QStringLiteral("cours"), FAnnulation));
      if (!FUtil.UtilisateurPeutModifierCoursAnnule(P, FAnnulation, FO))
        Refuser(P, cMessageDeplacement, HttpSaisieCours_RS_NonAutoriseCours());
      return;
    }
    THttpSaisie::Verifier(FXml.Cours()->GetNumeroJSON(J, QStringLiteral("cours"), FCours));
    if (!FBase.XiCours()->ArticleExiste(FCours)) EErreurSaisieHttp::Declencher(HttpSaisieCours_RS_ErreurCours());
    if (FGenre != TGenre::gsc_ModificationRessources && FGenre != TGenre::gsc_AnnulationDemande &&
        FGenre != TGenre::gsc_AjoutDemandes && FUtil.CoursProtegePourUtilisateur(P, FCours))
      Refuser(P, cMessageDroit, HttpSaisieCours_RS_CoursProtege());
    if (!FUtil.UtilisateurPeutModifierCours(P, FCours, FO))
      Refuser(P, cMessageDeplacement, HttpSaisieCours_RS_NonAutoriseCours());
  }

  TNotifieurDebutFinOperationCours Operation(TypeOperationUtilisateur AOperation) {
    return TOperationUtilisateur::SetOperation(AOperation, FBase, Auteur(P));
  }

  // Brings the course to lock state ACible (1..3); nothing when it already
  // has it. False when the service answers an error.
  bool Verrouiller(TypeEtatCours ACible) {
    if (!FBase.XiCours()->ArticleExiste(FCours) || FBase.XiCours()->Lire(FCours).Etat == ACible) return true;
    const uint32_t tableau[] = {FCours};
    Ptr<IServiceCours> service = ProxyServiceCours(FBase);
    Ptr<IResultat> r;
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
      if (Verrouiller(TypeEtatCours::Pose)) {
      const uint32_t tableau[] = {FCours};
      Ptr<IResultat> r = ProxyServiceCours(FBase)->SupprimerTableau(tableau, FD, false, true, false, 0,
                                                                    TypeOption::OOT_ContinuerSiErreurRetourSucces);
      ok = !ResultatEnErreur(r.get());
      }
    } catch (const Exception&) {
      ok = false;
    }
    if (!ok) Refuser(P, cMessageSuppression, HttpSaisieCours_RS_CoursNonSupprime());
  }

  void AnnulerCours() {
    bool ok = false;
    try {
      const uint32_t tableau[] = {FCours};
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
      if (ResultatEnErreur(r.get())) Refuser(P, cMessageMemo, HttpSaisieCours_RS_ErreurMemo());
    } catch (const EErreurSaisieHttp&) {
      throw;
    } catch (const Exception&) {
      Refuser(P, cMessageMemo, HttpSaisieCours_RS_ErreurMemo());
    }
    return dest.empty() ? 0 : dest.front();
  }

  void AnnulerDemande() {
    uint32_t demande = 0;
    if (!FXml.DemandeReservation()->GetNumeroJSON(J, QStringLiteral("demande"), demande))
      EErreurSaisieHttp::Declencher(HttpSaisieCours_RS_DemandeNonTrouvee());
    if (!FBase.XiDemandeReservation()->ArticleExiste(demande))
      EErreurSaisieHttp::Declencher(HttpSaisieCours_RS_ErreurSuppressionDemande());
    const TypeDemandeReservation& d = FBase.XiDemandeReservation()->Lire(demande);
    uint32_t professeur = 0;
    switch (P.GenreUtilisateur) {
      case TypeHttpRessourceInternet::RessourceInternetEnseignants:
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
    if (!THttpSaisieCours::AnnulerDemandes(FBase, {demande}, professeur))
      EErreurSaisieHttp::Declencher(HttpSaisieCours_RS_ErreurSuppressionDemande());
  }

  void ModifierMotif() {
    uint32_t motif = 0;
    if (!FXml.MotifAnnulation()->GetNumeroJSON(J, QStringLiteral("motif"), motif))
      EErreurSaisieHttp::Declencher(HttpSaisieCours_RS_MotifNonTrouve());
    try {
      ServiceAnnulationCours(FBase)->ModifierMotif(FAnnulation, motif);
    } catch (const Exception&) {
      Refuser(P, cMessageMotif, HttpSaisieCours_RS_EchecMotif());
    }
  }

  TBaseXiKS& FBase;
  TXmlDonnee& FXml;
  TUtilitaireHttpSaisieCours& FUtil;
  TParametresHttpSaisie& P;
  const TJSONValeur* J;
  TGenre FGenre = TGenre::gsc_Suppression;
  TypeDomaine FD, FO;
  uint32_t FCours = 0, FAnnulation = 0;
};

}  // namespace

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
  TSaisieCours(*this, *FBaseXi, *FXmlDonnee, FGestionnaireUtilitaires->UtilitaireCours(), AParametres).Executer();
}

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
    default: EErreurCritiqueSaisieHttp::Declencher(HttpSaisiesReservationDeSalle_RS_GenreUtilisateurIncorrect());
  }
  const TCardinalDynArray miennes = FBaseXi->XiDemandeReservation()->IdentsParDemandeur(AParametres.NumeroUtilisateur, genre);
  const TJSONValeur* liste = TJSONUtilitaire::GetTableau(AParametres.JSONParametres(), QStringLiteral("listeDemandes"));
  for (const TJSONValeur* item : TJSONUtilitaire::GetItemsObject(liste)) {
    try {
      uint32_t demande = 0;
      if (!FXmlDonnee->DemandeReservation()->GetNumeroJSON(item, demande)) continue;
      TypeXmlEtatNoeud etat;
      TJSONUtilitaire::GetEtat(item, etat);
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
