/*
 * Handles a web entry about an oral: it changes the publication of an existing one, creates one
 * from a course, or generates an existing one again. A "publication" key selects the first path;
 * otherwise the state of the JSON node chooses between the other two. Generation must pass the
 * week, lock, course and rights checks before the service is called, and refusals leave by
 * exception. The paths meet at the end, where the oral is put into the reply by its number.
 */
#include "services/saisiesweb/HttpSaisieOral.h"

#include <nlohmann/json.hpp>

#include "database/distant/ResultatsTableau.h"
#include "model/base/BaseXiKS.h"
#include "model/calendrier/Domaine.h"
#include "model/interfaces/ServiceKS_Oral.h"
#include "model/parametres/TempsGrille.h"
#include "model/requetes/RequetesAnnulationCalendrier.h"
#include "model/requetes/RequetesKS.h"
#include "model/requetes/RequetesNotation.h"
#include "model/services/AccesseursServices.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_Oral.h"
#include "services/saisiesweb/JSONUtilitaireXi.h"
#include "services/saisiesweb/ParametresHttpSaisie.h"
#include "services/saisiesweb/ResultatSaisieHttp.h"
#include "services/saisiesweb/XmlDonnee.h"

namespace ks {

KS_CHAINE_RESSOURCE(HttpSaisieOral, OralJSONNonTrouve, "Oral JSON non trouvé")
KS_CHAINE_RESSOURCE(HttpSaisieOral, OralNonTrouve, "Oral non trouvé")
KS_CHAINE_RESSOURCE(HttpSaisieOral, EtatPublication, "Genre Etat non géré pour saisie publication oral")
KS_CHAINE_RESSOURCE(HttpSaisieOral, OralNonPubliable, "Oral non publiable")
KS_CHAINE_RESSOURCE(HttpSaisieOral, EtatGeneration, "Genre Etat non géré pour saisie génération oral")
KS_CHAINE_RESSOURCE(HttpSaisieOral, DomaineIncorrect, "Domaine incorrect !")
KS_CHAINE_RESSOURCE(HttpSaisieOral, DomaineVerrouille, "Domaine verrouillé !")
KS_CHAINE_RESSOURCE(HttpSaisieOral, CoursProtege, "Cours protégé")
KS_CHAINE_RESSOURCE(HttpSaisieOral, ModificationCoursImpossible, "modification du cours impossible.")
KS_CHAINE_RESSOURCE(HttpSaisieOral, NonAutorise, "L'utilisateur n'est pas autorisé à modifier l'oral")

namespace {

// "typeRepartition" when it names a distribution; alphabetical otherwise.
TypeRepartitionOral LireRepartition(const TJSONValeur* AOral) {
  int32_t v = 0;
  if (!TJSONUtilitaire::GetInteger(AOral, QStringLiteral("typeRepartition"), v)) return TypeRepartitionOral::ro_alphabetique;
  return v == int32_t(TypeRepartitionOral::ro_aleatoire) ? TypeRepartitionOral::ro_aleatoire
                                                         : TypeRepartitionOral::ro_alphabetique;
}

}  // namespace

void THttpSaisieOral::Saisie(TParametresHttpSaisie& AParametres) {
  TBaseXiKS& base = *FBaseXi;
  const TJSONValeur* donnees = AParametres.JSONParametres();
  const TJSONValeur* oral = TJSONUtilitaire::GetObjet(donnees, QStringLiteral("oral"));
  if (!oral) EErreurSaisieHttp::Declencher(HttpSaisieOral_RS_OralJSONNonTrouve());
  // Neither path accepts this starting value: publication requires Modification, and generation
  // requires Creation or Modification.
  TypeXmlEtatNoeud etat = TypeXmlEtatNoeud::XmlEtatNoeud_Aucun;
  TJSONUtilitaire::GetEtat(oral, etat);

  uint32_t numeroOral = 0, numeroCours = 0;
  if (etat == TypeXmlEtatNoeud::XmlEtatNoeud_Modification) {
    // A reference without its identifier is malformed; one to no row is not found.
    QString texte;
    Verifier(TJSONUtilitaire::GetString(oral, QStringLiteral("N"), texte) && !texte.isEmpty());
    uint32_t n = 0;
    if (!FXmlDonnee->Oral()->GetNumeroJSON(oral, n)) EErreurSaisieHttp::Declencher(HttpSaisieOral_RS_OralNonTrouve());
    numeroOral = n;
    // The course comes from the stored row, not from the request, so the course checks below apply
    // to the one the oral really belongs to.
    numeroCours = base.XiOral()->Lire(numeroOral).NumeroCours;
  }
  Ptr<IServiceOral> service = ServiceOral(*base.ListeProxies());

  // The presence of the key decides, not its value: "publication": false is a request to unpublish
  // and must still enter this branch.
  if (TJSONUtilitaire::GetValeur(oral, QStringLiteral("publication"))) {
    if (etat != TypeXmlEtatNoeud::XmlEtatNoeud_Modification) EErreurSaisieHttp::Declencher(HttpSaisieOral_RS_EtatPublication());
    bool publie = false;
    TJSONUtilitaire::GetBoolean(oral, QStringLiteral("publication"), publie);
    // Unpublishing stays possible whatever became of the oral's students.
    if (!base.XiOral()->Lire(numeroOral).EstPublie && !base.Requetes().Oral->OralPubliable(numeroOral))
      EErreurSaisieHttp::Declencher(HttpSaisieOral_RS_OralNonPubliable());
    // The service works on a list of orals; this entry gives it just one.
    const uint32_t tableau[] = {numeroOral};
    // The service answers its refusal as an error result: the entry's own
    // refusal, never an answer as if the oral had changed.
    Ptr<IResultat> resultat =
        service->ModifierPublication(tableau, publie, TypeOptionOperationTableau::OOT_ContinuerSiErreur);
    // A null result counts as success. An error result without a message gets the standard "not
    // publishable" text, so the client receives a reason.
    if (resultat && resultat->EstErreur()) {
      const QString message = resultat->GetMessage();
      EErreurSaisieHttp::Declencher(message.isEmpty() ? HttpSaisieOral_RS_OralNonPubliable() : message);
    }
  } else {
    if (etat != TypeXmlEtatNoeud::XmlEtatNoeud_Creation && etat != TypeXmlEtatNoeud::XmlEtatNoeud_Modification)
      EErreurSaisieHttp::Declencher(HttpSaisieOral_RS_EtatGeneration());
    TypeDomaine domaine;
    if (etat == TypeXmlEtatNoeud::XmlEtatNoeud_Creation) {
      numeroOral = 0;
      // On creation no oral exists yet, so the course is read from the root of the data, beside
      // "oral" and not inside it, and the domain is that of the course.
      Verifier(FXmlDonnee->Cours()->GetNumeroJSON(donnees, QStringLiteral("cours"), numeroCours));
      domaine = base.XiCours()->DomaineDuCours(numeroCours);
    } else {
      domaine = base.Requetes().Oral->DomaineOral(numeroOral);
    }
    // Counted before the locked weeks are taken out: a domain of two weeks is refused here even if
    // one of them is locked. Both domain errors are critical, unlike the refusals that follow.
    if (domaine.NombreSemaines() != 1) EErreurCritiqueSaisieHttp::Declencher(HttpSaisieOral_RS_DomaineIncorrect());
    // Without time settings no lock is applied. Otherwise a single locked week leaves the domain
    // empty, which the next check reports.
    if (ITempsGrille* temps = base.ParametresTemps()) domaine = domaine - DomaineVerrouillageGrille(*temps);
    if (domaine.EstVide()) EErreurCritiqueSaisieHttp::Declencher(HttpSaisieOral_RS_DomaineVerrouille());
    TUtilitaireHttpSaisieCours& util = FGestionnaireUtilitaires->UtilitaireCours();
    // The first failing check decides the message: protected course, then the right to modify it
    // over the remaining domain, then the user's right to enter orals.
    if (util.CoursProtegePourUtilisateur(AParametres, numeroCours))
      EErreurSaisieHttp::Declencher(HttpSaisieOral_RS_CoursProtege());
    if (!util.UtilisateurPeutModifierCours(AParametres, numeroCours, domaine))
      EErreurSaisieHttp::Declencher(HttpSaisieOral_RS_ModificationCoursImpossible());
    if (!AParametres.DroitsUtilisateur.AutoriserSaisieOral) EErreurSaisieHttp::Declencher(HttpSaisieOral_RS_NonAutorise());
    int32_t duree = 0;
    // A missing or unreadable duration is passed to the service as 0, not refused here.
    if (!TJSONUtilitaire::GetInteger(oral, QStringLiteral("dureeParEleve"), duree)) duree = 0;
    const TypeRepartitionOral repartition = LireRepartition(oral);
    if (etat == TypeXmlEtatNoeud::XmlEtatNoeud_Creation) {
      TCardinalDynArray crees;
      const uint32_t tableau[] = {numeroCours};
      service->CreerAvecCoursExistant(tableau, duree, repartition, crees);
      // One course was given, so the first number created is the oral to answer with; it is 0 when
      // the service created none.
      numeroOral = crees.empty() ? 0 : crees.front();
    } else {
      service->Generer(numeroOral, duree, repartition);
    }
  }
  // Built after the service call, so that the reply describes the oral as it stands after the
  // change. numeroOral is the existing oral, or the new one after a creation.
  const TJSONValeur reponse = FXmlDonnee->Oral()->ArticleToJSON(numeroOral, QString(), true, -1, -1);
  TJSONUtilitaire::AjouterObjet(AParametres.JSONReponse(), QStringLiteral("oral"), &reponse);
}

KS_CLASSE_DEFINIE(THttpSaisieOral)

}  // namespace ks
