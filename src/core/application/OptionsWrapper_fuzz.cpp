// Fuzz target of the saved options files: any file is applied whole or
// refused (deleted, the options keeping their values); a file applied saves
// again to a file that applies and saves the same.
#include <QFile>
#include <QTemporaryDir>

#include "core/application/OptionsWrapper.h"
#include "core/testing/ApplicationTest.h"
#include "core/testing/Fuzz.h"
#include "core/text/Xml.h"

namespace {

using namespace ks;

QByteArray EnXmlOptionsFuzz(const TProprietes& AProprietes) {
  TDocumentXml document;
  TSauvegardeurXML::EcrireXML(AProprietes, document.CreerElementDocument(QStringLiteral("Options")));
  return document.EnOctets();
}

QByteArray Contenu(const QString& AChemin) {
  QFile fichier(AChemin);
  return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray();
}

bool Ecrire(const QString& AChemin, const QByteArray& AOctets) {
  QFile fichier(AChemin);
  return fichier.open(QIODevice::WriteOnly | QIODevice::Truncate) && fichier.write(AOctets) == AOctets.size();
}

// A page over the process-wide record, which it gives back its defaults when it goes.
struct TPage {
  TPage() { page.Initialiser(); }
  ~TPage() { InitialiserOptionsCommunProduits(); }
  TOptionsWrapperCommunProduits page;
};

}  // namespace

KS_FUZZ(OptionsWrapper) {
  using namespace ks;
  static QTemporaryDir dossier;
  TEmplacementFichiersOptions::Definir(dossier.filePath(QStringLiteral("KsServeur")));
  // A parameter on the command line: the file is read without asking.
  const test::TLigneDeCommandeTest ligne({QStringLiteral("KsServeur"), QStringLiteral("-fuzz")});
  TPage avant;
  const QString fichier = avant.page.FichierSauvegarde();
  if (!Ecrire(fichier, fuzz::Octets(Donnees, Taille))) return;
  const QByteArray valeurs = EnXmlOptionsFuzz(avant.page.ValeurOptions());
  avant.page.FromFile();
  if (!QFile::exists(fichier)) {
    KS_FUZZ_VERIFIER(EnXmlOptionsFuzz(avant.page.ValeurOptions()) == valeurs);
    return;
  }
  avant.page.ToFile();
  const QByteArray sauve = Contenu(fichier);
  TPage apres;
  apres.page.FromFile();
  KS_FUZZ_VERIFIER(QFile::exists(fichier));
  apres.page.ToFile();
  KS_FUZZ_VERIFIER(Contenu(fichier) == sauve);
  QFile::remove(fichier);
}

KS_FUZZ_GRAINES(OptionsWrapper) {
  using namespace ks;
  QTemporaryDir dossier;
  TEmplacementFichiersOptions::Definir(dossier.filePath(QStringLiteral("KsServeur")));
  {
    TPage p;
    p.page.ToFile();
    Graines.append(Contenu(p.page.FichierSauvegarde()));
  }
  TEmplacementFichiersOptions::Definir(std::nullopt);
}
