/*
 * Extends the base console with two URL handlers, a registry of SOAP ports and the reporting of a
 * stop. CreerTraitements adds the handlers to the router, EnregistrerServices builds the registry
 * and gives it to the caller, and SignalerErreur passes an error to the journal and to the message
 * service. The journal and the factories set by the owner are read when these methods run.
 */
#include "http/console/AdministrationHttpServeurKS.h"

#include "core/application/DictionnaireExtensions.h"
#include "core/application/MessagesSimples.h"
#include "http/console/ServicesAdminServeur.h"
#include "http/soap/RegistreSoap.h"

namespace ks {

KS_CHAINE_RESSOURCE(AdministrationHttpServeurKS, TitreConsole, "Console d'Administration du serveur KS")

void TAdministrationHttpServeurKS::CreerTraitements() {
  TAdministrationADistanceHttp::CreerTraitements();
  Aiguilleur()->AjouterLienUrl(TypeGenreRequeteHttp::GRH_Get, QStringLiteral("/index.html"),
                               std::make_unique<TTraitementRequeteAdministrationADistance>(
                                   AdministrationHttpServeurKS_RS_TitreConsole(), 0, DeclarationFichiers(),
                                   GestionnaireTraductions()));
  Aiguilleur()->AjouterLienUrl(TypeGenreRequeteHttp::GRH_Post, QStringLiteral("/uploadfichier"),
                               std::make_unique<TTraitementRequeteUploadBase>(Sessions()));
}

std::unique_ptr<TRegistreSoap> TAdministrationHttpServeurKS::EnregistrerServices(bool) {
  // The SOAP layer speaks RPC/encoded, the data server's choice.
  auto registre = std::make_unique<TRegistreSoap>(QString::fromLatin1(cEspaceTypesAdminServeur));
  // FFabriques is consulted during this call, once per port, so factories set afterwards do not
  // reach this registry.
  EnregistrerServicesSoapAdminServeur(*registre, FFabriques);
  return registre;
}

void TAdministrationHttpServeurKS::SignalerErreur(const QString& ATitre, const QString& AMessage) {
  // Calling an empty std::function throws, hence the test. The journal does not depend on the
  // message service: with none registered, it alone receives the stop.
  if (FJournalArret) FJournalArret(ATitre, AMessage);
  Ptr<IGestionMessageSimple> messages;
  if (TSingletonDictionnaireExtensions::TryGetParTypeInfo(messages))
    messages->AfficherMessageTemporise(true, AMessage, ATitre, TypeMessageSimple::tmsErreur,
                                       TypeBoutonsMessage{TypeBoutonMessage::bmOK}, nullptr, false, false, 0,
                                       cDelaiMessageArretMs);
}

KS_CLASSE_DEFINIE(TAdministrationHttpServeurKS)

}  // namespace ks
