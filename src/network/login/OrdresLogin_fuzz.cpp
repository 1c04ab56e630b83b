// Fuzz target of the login orders as a peer sends them: any bytes are read
// as a request or refused (EOrdreReseauRefuse); a request read writes back
// to bytes that read and write again the same. The same bytes are read as
// the answer of each of the three requests the login waits for: a read one
// writes back the same. The session block's reader answers a key of at most 60 characters.
#include <cstring>

#include "core/testing/Fuzz.h"
#include "network/login/GestionnaireLogin.h"
#include "network/login/OrdresLogin.h"

namespace ks::ordreslogin_fuzz {

template <class O>
void LireReponseFuzzOL(const QByteArray& AOctets) {
  Detenu<O> ordre = NouveauDetenu<O>(false);
  try {
    if (LireOrdreReponse(AOctets, nullptr, ordre.get())) return;  // another class: not this answer
  } catch (EOrdreReseauRefuse&) {
    return;  // the login takes a refused answer as the exception it raises
  }
  const QByteArray ecrit = EcrireOrdreReponse(ordre.get());
  Detenu<O> relu = NouveauDetenu<O>(false);
  LireOrdreReponse(ecrit, nullptr, relu.get());
  KS_FUZZ_VERIFIER(EcrireOrdreReponse(relu.get()) == ecrit);
}

}  // namespace ks::ordreslogin_fuzz

KS_FUZZ(OrdresLogin) {
  using namespace ks;
  const QByteArray octets = fuzz::Octets(Donnees, Taille);
  try {
    Detenu<TOrdreReseau> ordre = LireOrdreRequete(octets, nullptr);
    const QByteArray ecrit = EcrireOrdreRequete(ordre.get());
    Detenu<TOrdreReseau> relu = LireOrdreRequete(ecrit, nullptr);
    KS_FUZZ_VERIFIER(EcrireOrdreRequete(relu.get()) == ecrit);
  } catch (EOrdreReseauRefuse&) {
  }
  ordreslogin_fuzz::LireReponseFuzzOL<TDemanderIdentification>(octets);
  ordreslogin_fuzz::LireReponseFuzzOL<TDemanderAuthentification>(octets);
  ordreslogin_fuzz::LireReponseFuzzOL<TSeLoguer>(octets);
  if (Taille >= std::size_t(TailleBlocSessionLogin)) {
    QString cle;
    if (CleSessionLogin(Donnees, cle)) KS_FUZZ_VERIFIER(cle.size() <= 60);
  }
}

KS_FUZZ_GRAINES(OrdresLogin) {
  using namespace ks;
  Detenu<TDemanderIdentification> identification = NouveauDetenu<TDemanderIdentification>(false);
  identification->FChallenge = TByteDynArray(72, 3);
  Graines.append(EcrireOrdreRequete(identification.get()));
  identification->FReponseIdentification.Preuve = TByteDynArray(72, 4);
  Graines.append(EcrireOrdreReponse(identification.get()));
  Detenu<TDemanderAuthentification> authentification = NouveauDetenu<TDemanderAuthentification>(false);
  authentification->FPreuve = TByteDynArray(104, 5);
  Graines.append(EcrireOrdreRequete(authentification.get()));
  authentification->FReponseAuthentification.Texte = QStringLiteral("texte");
  authentification->FReponseAuthentification.Session = TByteDynArray(168, 6);
  Graines.append(EcrireOrdreReponse(authentification.get()));
  Detenu<TSeLoguer> log = NouveauDetenu<TSeLoguer>(false);
  log->FStatutDemande = TypeStatutConnexion::DemandeInvite;
  Graines.append(EcrireOrdreRequete(log.get()));
  Graines.append(EcrireOrdreReponse(log.get()));
  Detenu<TSignalerReponseAuthentificationClient> signal = NouveauDetenu<TSignalerReponseAuthentificationClient>(false);
  signal->FIdentConnexion = 4;
  signal->FStrIdentiteClient = QStringLiteral("poste");
  signal->FCleSession = QStringLiteral("0123456789ABCDEF");
  Graines.append(EcrireOrdreRequete(signal.get()));
  Detenu<TSignalerReponseLoginClient> signalLogin = NouveauDetenu<TSignalerReponseLoginClient>(false);
  signalLogin->FStatutObtenu = TypeStatutConnexion::AutoriseModif;
  Graines.append(EcrireOrdreRequete(signalLogin.get()));
  uint8_t session[TailleBlocSessionLogin];
  OctetsSessionLogin(QStringLiteral("CLE"), session);
  Graines.append(QByteArray(reinterpret_cast<const char*>(session), sizeof session));
}
