/*
 * Builds the refusals raised when a base is put into service or taken out of it, and runs the
 * retry loops that handle them. Most refusals only tie a class to its French text. Two families
 * also carry data and can be waived: the base's location and the users still logged on. For those,
 * GererErreur talks to the user and switches one check off in the shared context, after which
 * ActiverAvecReprise or DesactiverAvecReprise runs the operation again from its beginning. The
 * data of the waivable refusals is written and read back in one fixed order.
 */
#include "programme/ErreursMiseEnService.h"

#include "core/application/UtilitairesProcessus.h"
#include "core/objects/ChainesRessources.h"
#include "core/serialisation/Formatter.h"
#include "core/text/RoutinesTexte.h"
#include "network/acces/BlackListageClientServeur.h"

namespace ks {

// Each entry is read through an accessor built from both names: BaseNonChargee is obtained with
// ErreursMiseEnService_RS_BaseNonChargee(). Texts holding %s or %d go through Format, so a changed
// placeholder must still match the argument given there: TitreArret and the two EmplacementBase
// texts take a name, DesUtilisateurs takes an integer.
KS_CHAINE_RESSOURCE(ErreursMiseEnService, ServeurDeconnecteDuControleur,
                    "Vous ne pouvez activer le Serveur lorsqu'il n'est pas connecté au Contrôleur.")
KS_CHAINE_RESSOURCE(ErreursMiseEnService, BaseNonChargee, "Vous devez charger une base avant d'activer le planning.")
KS_CHAINE_RESSOURCE(ErreursMiseEnService, BaseNonSauvee, "Vous devez enregistrer la base avant de la mettre en service.")
KS_CHAINE_RESSOURCE(ErreursMiseEnService, FichierInaccessible, "Impossible d'accéder au fichier de la base ouverte")
KS_CHAINE_RESSOURCE(ErreursMiseEnService, TitreSansNomPublie, "Mise en service impossible !")
KS_CHAINE_RESSOURCE(ErreursMiseEnService, SansNomPublie,
                    "Vous devez d'abord renseigner le nom de publication de la base associée.")
KS_CHAINE_RESSOURCE(ErreursMiseEnService, TitreArret, "Arrêt du planning %s")
KS_CHAINE_RESSOURCE(ErreursMiseEnService, UnUtilisateur, "Un utilisateur est connecté au planning")
KS_CHAINE_RESSOURCE(ErreursMiseEnService, DesUtilisateurs, "%d utilisateurs sont connectés au planning")
KS_CHAINE_RESSOURCE(ErreursMiseEnService, PublieParInternet, "Le planning est publié par Kalostrennium.net")
KS_CHAINE_RESSOURCE(ErreursMiseEnService, PublieParServiceWeb, "Le planning est publié par le service web")
KS_CHAINE_RESSOURCE(ErreursMiseEnService, ConfirmerArret, "Confirmez-vous l'arrêt de la mise en service ?")
KS_CHAINE_RESSOURCE(ErreursMiseEnService, MdPAdminNonValide,
                    "Vous devez attribuer un mot de passe au SPR pour mettre la base en service.\r\n"
                    "De même, définissez, pour les utilisateurs administratifs, un identifiant et un mot de passe "
                    "indispensables pour se connecter à la base.")
KS_CHAINE_RESSOURCE(ErreursMiseEnService, ServiceNTPresent,
                    "Un service NT est déclaré pour ce Serveur. Démarrer le Service NT !")
KS_CHAINE_RESSOURCE(ErreursMiseEnService, ArchiveOuverte,
                    "La base ouverte a été lue depuis une sauvegarde ou une archive : enregistrez-la comme base avant "
                    "de la mettre en service.")
KS_CHAINE_RESSOURCE(ErreursMiseEnService, FormatFichierInconnu, "Le format du fichier de la base ouverte est inconnu.")
KS_CHAINE_RESSOURCE(ErreursMiseEnService, FichiersBaseInvalides, "Les fichiers associés à la base ouverte sont invalides.")
KS_CHAINE_RESSOURCE(ErreursMiseEnService, TitreEmplacementBase, "Emplacement de la base")
KS_CHAINE_RESSOURCE(ErreursMiseEnService, EmplacementBaseReseau,
                    "La base %s est sur un disque réseau : un serveur en service doit servir une base d'un disque local.")
KS_CHAINE_RESSOURCE(ErreursMiseEnService, EmplacementBaseInaproprie,
                    "L'emplacement de la base %s ne convient pas à un serveur en service.")
KS_CHAINE_RESSOURCE(ErreursMiseEnService, ClientEnModeExclusif,
                    "Un utilisateur est en mode \"Usage exclusif\". Il est impossible d'arrêter la mise en service.")

EErreurMiseEnServiceServeurDeconnecteDuControleur::EErreurMiseEnServiceServeurDeconnecteDuControleur()
    : EErreurNonRecuperableActivationServeur(ErreursMiseEnService_RS_ServeurDeconnecteDuControleur()) {}
// The constructors without argument supply the resource text themselves, so a throw site needs no
// message; the constructor declared in the header takes a ready-made text instead.
EErreurMiseEnServiceBaseNonChargee::EErreurMiseEnServiceBaseNonChargee()
    : EErreurNonRecuperableActivationServeur(ErreursMiseEnService_RS_BaseNonChargee()) {}
EErreurMiseEnServiceBaseNonSauvee::EErreurMiseEnServiceBaseNonSauvee()
    : EErreurNonRecuperableActivationServeur(ErreursMiseEnService_RS_BaseNonSauvee()) {}
EErreurMiseEnServiceFichierInaccessible::EErreurMiseEnServiceFichierInaccessible()
    : EErreurNonRecuperableActivationServeur(ErreursMiseEnService_RS_FichierInaccessible()) {}
// Passes a title of its own as second argument, where the neighbouring refusals leave the title to
// the base class.
EErreurMiseEnServiceServeurDonneesSansNomPublie::EErreurMiseEnServiceServeurDonneesSansNomPublie()
    : EErreurNonRecuperableActivationServeur(ErreursMiseEnService_RS_SansNomPublie(),
                                             ErreursMiseEnService_RS_TitreSansNomPublie()) {}
// This one derives from the deactivation side, so it belongs to DesactiverAvecReprise; a handler
// for activation refusals would not catch it.
EErreurArretMiseEnServiceClientEnModeExclusif::EErreurArretMiseEnServiceClientEnModeExclusif()
    : EErreurNonRecuperableDesactivationServeur(ErreursMiseEnService_RS_ClientEnModeExclusif()) {}
// The text holds two paragraphs separated by a carriage return and line feed, the supervisor's
// password first, then the administrative users' identifiers.
EErreurMiseEnServiceMdPAdminNonValide::EErreurMiseEnServiceMdPAdminNonValide()
    : EErreurNonRecuperableActivationServeur(ErreursMiseEnService_RS_MdPAdminNonValide()) {}
EErreurMiseEnServiceServiceNTPresent::EErreurMiseEnServiceServiceNTPresent()
    : EErreurNonRecuperableActivationServeur(ErreursMiseEnService_RS_ServiceNTPresent()) {}
EErreurMiseEnServiceArchiveOuverte::EErreurMiseEnServiceArchiveOuverte()
    : EErreurNonRecuperableActivationServeur(ErreursMiseEnService_RS_ArchiveOuverte()) {}
EErreurMiseEnServiceFormatFichierInconnu::EErreurMiseEnServiceFormatFichierInconnu()
    : EErreurNonRecuperableActivationServeur(ErreursMiseEnService_RS_FormatFichierInconnu()) {}
EErreurMiseEnServiceFichiersBaseInvalides::EErreurMiseEnServiceFichiersBaseInvalides()
    : EErreurNonRecuperableActivationServeur(ErreursMiseEnService_RS_FichiersBaseInvalides()) {}

// --- the base's location

EErreurMiseEnServiceEmplacementBaseInaproprie::EErreurMiseEnServiceEmplacementBaseInaproprie(const QString& ANomBase,
                                                                                             bool ADisqueReseau)
    : EErreurRecuperableActivationServeur(
          Format(ADisqueReseau ? ErreursMiseEnService_RS_EmplacementBaseReseau()
                               : ErreursMiseEnService_RS_EmplacementBaseInaproprie(),
                 ANomBase),
          ErreursMiseEnService_RS_TitreEmplacementBase()),
      FNomBase(ANomBase),
      FDisqueReseau(ADisqueReseau) {}

// The user is informed, not asked: the box has a single OK button and its answer is ignored, so
// this refusal leads to a new attempt whatever happens to the box.
bool EErreurMiseEnServiceEmplacementBaseInaproprie::GererErreur(TypeContexteActivation& AContexte) {
  AfficherMessageAvecBoutons(FTitre, Message(), cBoiteOK);
  // The retry depends on this line. If the check stayed on, the next pass of ActiverAvecReprise
  // would meet the same location, raise the same refusal and show the box again without end.
  AContexte.VerifierEmplacementBase = false;
  return true;
}

// The inherited fields go first, then the name, then the flag. Deserialiser reads in the same
// order, so a field added here must be added there at the same place.
void EErreurMiseEnServiceEmplacementBaseInaproprie::Serialiser(IFormatter* Formateur,
                                                               const TCustomFormatSerialisationClass& Format) {
  EErreurRecuperableActivationServeur::Serialiser(Formateur, Format);
  Formateur->EcrireString(FNomBase);
  Formateur->EcrireBoolean(FDisqueReseau);
}

// A read that answers a negative value leaves the field as it was. On a newly built object that
// means an empty name and a flag at false.
void EErreurMiseEnServiceEmplacementBaseInaproprie::Deserialiser(IFormatter* Formateur,
                                                                 const TCustomFormatSerialisationClass& Format) {
  EErreurRecuperableActivationServeur::Deserialiser(Formateur, Format);
  QString nom;
  bool reseau = false;
  if (Formateur->LireString(nom) >= 0) FNomBase = nom;
  if (Formateur->LireBoolean(reseau) >= 0) FDisqueReseau = reseau;
}

// --- the stop with users logged on

namespace {
// The ranks of the kinds of logged users (TypeGenreUtilisateurLogue).
enum RangGenreLogueMES { rglServeurHttp = 1, rglServiceWeb = 2, rglModif = 4, rglConsult = 5, rglAdmin = 7, rglSPR = 9 };
}  // namespace

// Stores the name and the counts without composing any text; the derived class fills in the title
// and the message in its own constructor.
EErreurArretMiseEnServiceClientsConnectes::EErreurArretMiseEnServiceClientsConnectes(
    const QString& ANomServeurDonnees, const TypeNbUtilisateursLogues& ANbUtilisateursLogues)
    : EErreurRecuperableDesactivationServeur(), FNomServeurDonnees(ANomServeurDonnees),
      FNbUtilisateursLogues(ANbUtilisateursLogues) {}

// Only an explicit Yes lets the stop go on. A No, a closed box or any other answer gives false,
// which ends DesactiverAvecReprise with the server still in service and the context unchanged.
bool EErreurArretMiseEnServiceClientsConnectes::GererErreur(TypeContexteDesactivation& AContexte) {
  if (AfficherMessageAvecBoutons(FTitre, Message(), cBoiteOuiNon | cBoiteIconeQuestion) != cReponseOui) return false;
  AContexte.VerifierClients = false;
  return true;
}

// The ten counts are written one after the other in rank order, with no length in front. Both ends
// must therefore agree on the size of TypeNbUtilisateursLogues, or the fields read next would be
// shifted.
void EErreurArretMiseEnServiceClientsConnectes::Serialiser(IFormatter* Formateur,
                                                           const TCustomFormatSerialisationClass& Format) {
  EErreurRecuperableDesactivationServeur::Serialiser(Formateur, Format);
  Formateur->EcrireString(FNomServeurDonnees);
  for (const int32_t n : FNbUtilisateursLogues) Formateur->EcrireInteger(n);
}

void EErreurArretMiseEnServiceClientsConnectes::Deserialiser(IFormatter* Formateur,
                                                             const TCustomFormatSerialisationClass& Format) {
  EErreurRecuperableDesactivationServeur::Deserialiser(Formateur, Format);
  QString nom;
  if (Formateur->LireString(nom) >= 0) FNomServeurDonnees = nom;
  // Each count is read into a local first, so a failed read keeps the earlier value of that rank
  // and the loop still goes through the remaining ranks.
  for (int32_t& n : FNbUtilisateursLogues) {
    int32_t valeur = 0;
    if (Formateur->LireInteger(valeur) >= 0) n = valeur;
  }
}

EErreurArretMiseEnServiceClientsConnectesServeurKS::EErreurArretMiseEnServiceClientsConnectesServeurKS(
    const QString& ANomServeurDonnees, const TypeNbUtilisateursLogues& ANbUtilisateursLogues)
    : EErreurArretMiseEnServiceClientsConnectes(ANomServeurDonnees, ANbUtilisateursLogues) {
  // FTitre and the message are set in the body because the base constructor used here receives
  // neither; GererErreur then shows both as they stand.
  FTitre = TitreArret(ANomServeurDonnees);
  SetMessage(MessageArret(ANbUtilisateursLogues));
}

QString EErreurArretMiseEnServiceClientsConnectesServeurKS::TitreArret(const QString& ANomServeurDonnees) {
  return Format(ErreursMiseEnService_RS_TitreArret(), ANomServeurDonnees);
}

// Ranks 4, 5, 7 and 9 are added up as people; ranks 1 and 2 each give a line of their own and stay
// out of the total. With 2 at rank 4, 1 at rank 5, 1 at rank 9 and 1 at rank 1, the text says 4
// users, then the internet publishing line, then a blank line and the question. Ranks 0, 3, 6 and
// 8 are not mentioned.
QString EErreurArretMiseEnServiceClientsConnectesServeurKS::MessageArret(const TypeNbUtilisateursLogues& ANb) {
  const int32_t utilisateurs = ANb[rglModif] + ANb[rglConsult] + ANb[rglAdmin] + ANb[rglSPR];
  QString message;
  if (utilisateurs == 1)
    message += ErreursMiseEnService_RS_UnUtilisateur() + QStringLiteral("\r\n");
  else if (utilisateurs > 1)
    message += Format(ErreursMiseEnService_RS_DesUtilisateurs(), utilisateurs) + QStringLiteral("\r\n");
  if (ANb[rglServeurHttp] > 0) message += ErreursMiseEnService_RS_PublieParInternet() + QStringLiteral("\r\n");
  if (ANb[rglServiceWeb] > 0) message += ErreursMiseEnService_RS_PublieParServiceWeb() + QStringLiteral("\r\n");
  return message + QStringLiteral("\r\n") + ErreursMiseEnService_RS_ConfirmerArret();
}

// Tests the same six ranks that MessageArret reports. The two lists must change together: a rank
// tested here but absent there would refuse a stop without telling the administrator who is
// connected.
bool EErreurArretMiseEnServiceClientsConnectesServeurKS::RefuserArret(const TypeNbUtilisateursLogues& ANb) {
  for (const int rang : {rglServeurHttp, rglServiceWeb, rglModif, rglConsult, rglAdmin, rglSPR})
    if (ANb[std::size_t(rang)] > 0) return true;
  return false;
}

// AActiver starts over at each pass, so it must bear being called several times with the same
// context. With a location refusal, pass one throws, GererErreur clears VerifierEmplacementBase,
// and pass two skips that check. The loop ends only because each waived refusal switches its own
// check off; a GererErreur answering true without changing the context would repeat for ever.
// Catching by reference keeps the real class, and so its own GererErreur.
bool ActiverAvecReprise(TypeContexteActivation& AContexte,
                        const std::function<void(TypeContexteActivation&)>& AActiver) {
  for (;;) {
    try {
      AActiver(AContexte);
      return true;
    } catch (EErreurActivationServeur& e) {
      if (!e.GererErreur(AContexte)) return false;
    }
  }
}

// The context is kept from one pass to the next, so a check the administrator has waived stays
// waived if a later pass meets a different refusal. False means that the deactivation did not
// complete.
bool DesactiverAvecReprise(TypeContexteDesactivation& AContexte,
                           const std::function<void(TypeContexteDesactivation&)>& ADesactiver) {
  for (;;) {
    try {
      ADesactiver(AContexte);
      return true;
    } catch (EErreurDesactivationServeur& e) {
      if (!e.GererErreur(AContexte)) return false;
    }
  }
}

// The parent family is declared first, and the general refusal for connected clients comes before
// the class derived from it. A class added to the family needs its own line here.
void DeclarerErreursMiseEnService() {
  DeclarerErreursActivationServeur();
  EErreurMiseEnServiceServeurDeconnecteDuControleur::Class().DeclarerMetaInfoClasse();
  EErreurMiseEnServiceBaseNonChargee::Class().DeclarerMetaInfoClasse();
  EErreurMiseEnServiceBaseNonSauvee::Class().DeclarerMetaInfoClasse();
  EErreurMiseEnServiceFichierInaccessible::Class().DeclarerMetaInfoClasse();
  EErreurMiseEnServiceServeurDonneesSansNomPublie::Class().DeclarerMetaInfoClasse();
  EErreurArretMiseEnServiceClientEnModeExclusif::Class().DeclarerMetaInfoClasse();
  EErreurMiseEnServiceMdPAdminNonValide::Class().DeclarerMetaInfoClasse();
  EErreurMiseEnServiceServiceNTPresent::Class().DeclarerMetaInfoClasse();
  EErreurMiseEnServiceArchiveOuverte::Class().DeclarerMetaInfoClasse();
  EErreurMiseEnServiceFormatFichierInconnu::Class().DeclarerMetaInfoClasse();
  EErreurMiseEnServiceFichiersBaseInvalides::Class().DeclarerMetaInfoClasse();
  EErreurMiseEnServiceEmplacementBaseInaproprie::Class().DeclarerMetaInfoClasse();
  EErreurMiseEnServiceParametresSecuriteIncorrects::Class().DeclarerMetaInfoClasse();
  EErreurArretMiseEnServiceClientsConnectes::Class().DeclarerMetaInfoClasse();
  EErreurArretMiseEnServiceClientsConnectesServeurKS::Class().DeclarerMetaInfoClasse();
}

// The three classes declared with KS_CLASSE_DECLAREE in the header get their definition here;
// those declared there with KS_CLASSE have no matching line.
KS_CLASSE_DEFINIE(EErreurMiseEnServiceEmplacementBaseInaproprie)
KS_CLASSE_DEFINIE(EErreurArretMiseEnServiceClientsConnectes)
KS_CLASSE_DEFINIE(EErreurArretMiseEnServiceClientsConnectesServeurKS)

}  // namespace ks
