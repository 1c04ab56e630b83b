// Fuzz target of the update mode's remembered server read from a store file
// any process may have written: any bytes give a server or none; remembering
// one keeps the other executables' elements as they were and reads back.
#include <QFile>
#include <QTemporaryDir>

#include "core/application/DossiersSpeciaux.h"
#include "core/testing/Fuzz.h"
#include "core/text/Xml.h"
#include "programme/ClientPourMaj.h"

namespace {

int NombreAutresFuzz(ks::IPersistanceParametresApplicatif* AStore, const QString& AExecutable) {
  ks::TNoeudXml section;
  int32_t version = 0;
  bool defauts = false;
  if (!AStore->GetSection(QStringLiteral("PARAMETRESCONNEXIONCLIENTPOURMAJ"), section, version, defauts)) return 0;
  int n = 0;
  for (const ks::TNoeudXml& e : section.ElementsEnfants(QStringLiteral("EXECUTABLE")))
    if (e.Attribut(QStringLiteral("Localisation")) != AExecutable) ++n;
  return n;
}

}  // namespace

KS_FUZZ(ClientPourMaj) {
  using namespace ks;
  static QTemporaryDir dossier;
  const QString fichier = dossier.filePath(QStringLiteral("config.xcfg"));
  const QString executable = QStringLiteral("/opt/ks/ksserveur");
  {
    QFile f(fichier);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    f.write(reinterpret_cast<const char*>(Donnees), qint64(Taille));
  }
  auto store = Nouveau<TPersistanceParametresApplicatif>(fichier, nullptr);
  auto stockage = Nouveau<TStockageConnexionServeurPourMaj>(store.get(), executable);
  const int autres = NombreAutresFuzz(store.get(), executable);
  stockage->Memoriser(QStringLiteral("192.0.2.1"), QStringLiteral("49500"));
  KS_FUZZ_VERIFIER(NombreAutresFuzz(store.get(), executable) == autres);
  auto relu = Nouveau<TStockageConnexionServeurPourMaj>(store.get(), executable);
  KS_FUZZ_VERIFIER(relu->InfosMemorisees());
  KS_FUZZ_VERIFIER(relu->GetAdresseServeur() == QStringLiteral("192.0.2.1"));
  KS_FUZZ_VERIFIER(relu->GetPortServeur() == QStringLiteral("49500"));
}

KS_FUZZ_GRAINES(ClientPourMaj) {
  Graines.append(QByteArrayLiteral(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ROOT><PARAMETRESCONNEXIONCLIENTPOURMAJ VERSION=\"2\">"
      "<EXECUTABLE Localisation=\"/opt/ks/ksserveur\"><INFOSMEMORISEES>TRUE</INFOSMEMORISEES>"
      "<ADRESSESERVEUR>10.0.0.1</ADRESSESERVEUR><PORTTCPSERVEUR>49500</PORTTCPSERVEUR></EXECUTABLE>"
      "<EXECUTABLE Localisation=\"/x&quot;]\"/></PARAMETRESCONNEXIONCLIENTPOURMAJ></ROOT>"));
  Graines.append(QByteArrayLiteral("<ROOT><PARAMETRESCONNEXIONCLIENTPOURMAJ/></ROOT>"));
}
