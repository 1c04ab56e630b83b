// Fuzz target of the zip reader: any bytes as an archive. An archive that
// opens has only entries whose names stay under a root; each file entry is
// read into memory (at most its declared size, which must then be exact),
// and the entries read are written again by our writer: that archive opens
// with the same names and contents.
#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

#include "core/system/CheminsSousRacine.h"
#include "core/system/CompresseurLibzip.h"
#include "core/system/DecompresseurLibzip.h"
#include "core/system/FluxFichier.h"
#include "core/system/Stream.h"
#include "core/testing/Fuzz.h"

namespace ks::fuzz_decompresseur {

using TContenus = std::vector<std::pair<QString, QByteArray>>;

// The file entries of the archive in AFlux and their bytes; false when it is refused.
bool LireContenus(TStream& AFlux, TContenus& AContenus) {
  TDecompresseurLibzip lecteur;
  try {
    lecteur.OuvrirArchiveDepuisStream(&AFlux);
  } catch (const EArchiveRefusee&) {
    KS_FUZZ_VERIFIER(!lecteur.EstOuverte() && lecteur.Elements().empty());
    return false;
  }
  for (int32_t i = 0; i < int32_t(lecteur.Elements().size()); ++i) {
    const TypeElementZip& element = lecteur.Elements()[std::size_t(i)];
    QString chemin;
    KS_FUZZ_VERIFIER(ResoudreSousRacine(QStringLiteral("/r"), element.Nom, chemin));
    if (element.EstRepertoire) continue;
    TMemoryStream memoire;
    try {
      lecteur.ExtraireElementDansFlux(i, &memoire);
    } catch (const Exception&) {
      continue;
    }
    KS_FUZZ_VERIFIER(memoire.Size() == element.Taille);
    AContenus.emplace_back(element.Nom,
                           QByteArray(reinterpret_cast<const char*>(memoire.Memory()), qsizetype(memoire.Size())));
  }
  return true;
}

QByteArray EcrireContenus(const TContenus& AContenus) {
  TMemoryStream sortie;
  TCompresseurLibzip zip;
  zip.OuvrirArchiveDansFlux(&sortie);
  for (const auto& [nom, octets] : AContenus) {
    TMemoryStream contenu(std::vector<uint8_t>(octets.begin(), octets.end()));
    // Two entries of one name: the writer keeps the first.
    try {
      zip.AjouterFichierDepuisStream(nom, &contenu, false);
    } catch (const EInOutError&) {
    }
  }
  zip.Fermer();
  return QByteArray(reinterpret_cast<const char*>(sortie.Memory()), qsizetype(sortie.Size()));
}

}  // namespace ks::fuzz_decompresseur

KS_FUZZ(DecompresseurLibzip) {
  using namespace ks;
  using namespace ks::fuzz_decompresseur;
  TMemoryStream flux(std::vector<uint8_t>(Donnees, Donnees + Taille));
  TContenus contenus;
  if (!LireContenus(flux, contenus) || contenus.empty()) return;
  // Our writer keeps the first entry of a name.
  TContenus uniques;
  for (const auto& entree : contenus) {
    bool deja = false;
    for (const auto& u : uniques) deja = deja || u.first == entree.first;
    if (!deja) uniques.push_back(entree);
  }
  const QByteArray ecrite = EcrireContenus(uniques);
  TMemoryStream relue(std::vector<uint8_t>(ecrite.begin(), ecrite.end()));
  TContenus relus;
  KS_FUZZ_VERIFIER(LireContenus(relue, relus));
  KS_FUZZ_VERIFIER(relus == uniques);
}

KS_FUZZ_GRAINES(DecompresseurLibzip) {
  using namespace ks;
  using namespace ks::fuzz_decompresseur;
  Graines.append(EcrireContenus({{QStringLiteral("Lycee.kal"), "base"},
                                 {QStringLiteral("Lycee/PHOTO/a.jpg"), QByteArray(3000, 'a')},
                                 {QStringLiteral("ContenuArchive.xml"), "<InfosArchive/>"}}));
  Graines.append(EcrireContenus({{QStringLiteral("vide"), QByteArray()}}));
}
