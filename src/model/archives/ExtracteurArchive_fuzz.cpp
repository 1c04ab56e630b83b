// Fuzz target of the archive extractor: any bytes as an archive file,
// simulated then extracted whole into a destination that holds one file.
// A refused archive leaves the destination as it was; an extracted one
// leaves nothing aside, writes only under the destination, and a second
// extraction gives the same files. A descriptor that reads is written back
// by our writer and reads again the same.
#include <QDir>
#include <QTemporaryDir>

#include "core/system/Stream.h"
#include "core/testing/Fuzz.h"
#include "core/text/Xml.h"
#include "model/archives/ConstructeurArchive.h"
#include "model/archives/ExtracteurArchive.h"
#include "model/testing/ArchivesEssai.h"

namespace ks::fuzz_extracteur_archive {

const TypeFichiersAnnexesArchives cAnnexesFuzz{TypeFichierAnnexeArchive::FAA_Photos,
                                               TypeFichierAnnexeArchive::FAA_LettresTypes,
                                               TypeFichierAnnexeArchive::FAA_CourriersArchives,
                                               TypeFichierAnnexeArchive::FAA_DocumentsJoints};

// Extracts AArchive into ADestination; false when refused.
bool Extraire(const QString& AArchive, const QString& ADestination, TExtracteurArchiveBaseComplete*& AExtracteur,
              std::unique_ptr<TExtracteurArchiveBaseComplete>& APossede) {
  APossede = std::make_unique<TExtracteurArchiveBaseComplete>(false, ADestination, cAnnexesFuzz, QStringLiteral("B2"));
  AExtracteur = APossede.get();
  try {
    AExtracteur->SimulerExtraction(AArchive);
    AExtracteur->Extraire(AArchive, false);
  } catch (const Exception&) {
    return false;
  }
  return true;
}

}  // namespace ks::fuzz_extracteur_archive

KS_FUZZ(ExtracteurArchive) {
  using namespace ks;
  using namespace ks::fuzz_extracteur_archive;
  static QTemporaryDir dossier;
  static essai::TVersionProgrammeArchiveEssai version;
  const QString archive = dossier.filePath(QStringLiteral("a.zip"));
  const QString racine = dossier.filePath(QStringLiteral("r"));
  const QString destination = racine + QStringLiteral("/d");
  QDir(racine).removeRecursively();
  essai::EcrireFichierEssai(destination + QStringLiteral("/B2.kal"), "avant");
  essai::EcrireFichierEssai(archive, fuzz::Octets(Donnees, Taille));
  const essai::TArborescenceEssai avant = essai::ArborescenceEssai(racine);

  TExtracteurArchiveBaseComplete* extracteur = nullptr;
  std::unique_ptr<TExtracteurArchiveBaseComplete> possede;
  if (!Extraire(archive, destination, extracteur, possede)) {
    KS_FUZZ_VERIFIER(essai::ArborescenceEssai(racine) == avant);
    return;
  }
  // Nothing left aside, nothing beside the destination.
  const essai::TArborescenceEssai apres = essai::ArborescenceEssai(racine);
  for (const auto& [nom, contenu] : apres) {
    KS_FUZZ_VERIFIER(nom.startsWith(QStringLiteral("d/")));
    KS_FUZZ_VERIFIER(!nom.contains(QStringLiteral(".ks-extraction-")));
  }
  if (extracteur->DescriptifValide()) {
    // The descriptor written back reads the same.
    const QByteArray octets = OctetsDescriptifArchive(*extracteur->Descriptif());
    const std::unique_ptr<TDocumentXml> relu = TDocumentXml::ChargerOctets(octets);
    KS_FUZZ_VERIFIER(relu->ElementDocument().Nom() == cRacineDescriptifArchive);
    KS_FUZZ_VERIFIER(OctetsDescriptifArchive(*relu) == octets);
  }
  // A second extraction over the first gives the same files.
  KS_FUZZ_VERIFIER(Extraire(archive, destination, extracteur, possede));
  KS_FUZZ_VERIFIER(essai::ArborescenceEssai(racine) == apres);
}

KS_FUZZ_GRAINES(ExtracteurArchive) {
  using namespace ks;
  essai::TVersionProgrammeArchiveEssai version;
  essai::TFichiersPlanningEssai planning;
  for (const TypeFichiersAnnexesArchives annexes :
       {TypeFichiersAnnexesArchives{}, fuzz_extracteur_archive::cAnnexesFuzz}) {
    TMemoryStream flux;
    TConstructeurArchiveBaseSansProfils constructeur(nullptr, planning.Base, annexes);
    constructeur.LancerConstruction(&flux, QString(), nullptr);
    Graines.append(QByteArray(reinterpret_cast<const char*>(flux.Memory()), qsizetype(flux.Size())));
  }
}
