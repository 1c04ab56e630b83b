// Fuzz target of the host descriptors a peer sends before any login: the
// same bytes read as a server's and as a client's descriptor. A descriptor
// read writes back in its layout to bytes that read and write the same.
#include "core/testing/Fuzz.h"
#include "network/acces/EnvoiHost.h"

namespace {

template <class TEnvoi, class TVersion>
void VerifierEnvoiHost(const QByteArray& AOctets) {
  TEnvoi lu;
  TVersion version{};
  if (!lu.Deserialiser(AOctets, version)) return;
  QByteArray ecrit;
  lu.Serialiser(version, ecrit);
  KS_FUZZ_VERIFIER(!ecrit.isEmpty());
  TEnvoi relu;
  TVersion versionRelue{};
  // An XML read may be incomplete (false) yet keep what it found: the bytes
  // written from it then hold every element and read back whole.
  KS_FUZZ_VERIFIER(relu.Deserialiser(ecrit, versionRelue));
  KS_FUZZ_VERIFIER(versionRelue == version);
  QByteArray reecrit;
  relu.Serialiser(versionRelue, reecrit);
  KS_FUZZ_VERIFIER(reecrit == ecrit);
}

}  // namespace

KS_FUZZ(EnvoiHost) {
  using namespace ks;
  const QByteArray octets = fuzz::Octets(Donnees, Taille);
  VerifierEnvoiHost<TEnvoiHostServeur, TypeVersionHostServeur>(octets);
  VerifierEnvoiHost<TEnvoiHostClient, TypeVersionHostClient>(octets);
}

KS_FUZZ_GRAINES(EnvoiHost) {
  using namespace ks;
  TEnvoiHostServeur s;
  s.FNomFichier = QStringLiteral("Planning.kal");
  s.FHost = QStringLiteral("serveur");
  s.FPortTCP = 8080;
  s.FNomApplication = QStringLiteral("KALOSTRENNIUM");
  s.FVersion = TypeVersion{7, 1, 2, 3};
  s.FIdentifiantBase = QStringLiteral("{AB}");
  for (int v = 0; v <= int(TypeVersionHostServeur::VHS_HostServeur); ++v) {
    QByteArray o;
    s.Serialiser(TypeVersionHostServeur(v), o);
    Graines.append(o);
  }
  TEnvoiHostClient c;
  c.FGenreProcess = TypeGenreProcess::GP_Client;
  c.FHost = QStringLiteral("poste");
  c.FAdressesIpLocales = {0x0100007F};
  c.FOptions.Inclure(TypeOptionLancement::OL_MiseAJour);
  for (int v = 0; v <= int(TypeVersionHostClient::VHC_HostClient); ++v) {
    QByteArray o;
    c.Serialiser(TypeVersionHostClient(v), o);
    Graines.append(o);
  }
}
