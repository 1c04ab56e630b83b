// Fuzz target of the text reader of import files: any bytes read as lines
// (the first byte chooses the encoding of a text without byte-order mark),
// none holding a line break; the lines written back by the writer (UTF-16,
// which keeps every code unit) read back the same.
#include "core/system/Stream.h"
#include "core/testing/Fuzz.h"
#include "core/text/Chaines.h"
#include "importexport/engine/FluxTexteImportExport.h"

namespace {

using namespace ks;

TEncodage* EncodageSansMarqueFuzz(uint8_t AChoix) {
  switch (AChoix % 4) {
    case 0: return nullptr;
    case 1: return TEncodage::UTF8();
    case 2: return TEncodage::Unicode();
    default: return TEncodage::BigEndianUnicode();
  }
}

std::vector<uint8_t> OctetsEcritsFuzz(const QStringList& ALignes, TEncodage* AEncodage) {
  TMemoryStream flux;
  {
    TStreamWriter ecrivain(flux, AEncodage);
    for (const QString& ligne : ALignes) ecrivain.WriteLine(ligne);
    ecrivain.Flush();
  }
  return flux.Contenu();
}

}  // namespace

KS_FUZZ(FluxTexteImportExport) {
  using namespace ks;
  if (Taille == 0) return;
  TMemoryStream flux(std::vector<uint8_t>(Donnees + 1, Donnees + Taille));
  TTextStreamReader lecteur(flux, EncodageSansMarqueFuzz(Donnees[0]));
  const QStringList lignes = lecteur.AllLines();
  QStringList lues;
  while (!lecteur.Eof()) lues.append(lecteur.ReadLine());
  KS_FUZZ_VERIFIER(lues == lignes);
  for (const QString& ligne : lignes) KS_FUZZ_VERIFIER(!ligne.contains(u'\r') && !ligne.contains(u'\n'));

  TMemoryStream copie(OctetsEcritsFuzz(lignes, TEncodage::Unicode()));
  TTextStreamReader relu(copie, nullptr);
  KS_FUZZ_VERIFIER(relu.AllLines() == lignes);
}

KS_FUZZ_GRAINES(FluxTexteImportExport) {
  using namespace ks;
  const QStringList lignes = {"Nom;Prénom", "Müller;\"Noël; Zoé\"", "", "fin"};
  for (uint8_t choix : {uint8_t(0), uint8_t(1), uint8_t(2), uint8_t(3)}) {
    for (TEncodage* encodage : {TEncodage::UTF8(), TEncodage::Unicode(), TEncodage::ANSI()}) {
      const std::vector<uint8_t> octets = OctetsEcritsFuzz(lignes, encodage);
      QByteArray graine(1, char(choix));
      graine.append(reinterpret_cast<const char*>(octets.data()), qsizetype(octets.size()));
      Graines.append(graine);
    }
  }
  Graines.append(QByteArray("\x00" "a\rb\n\rc\r\n", 9));
  Graines.append(QByteArray("\x01\xEF\xBB\xBF\xC3\x28\r\n\xFF", 9));
  Graines.append(QByteArray("\x02\xFF\xFE\x00\xD8\r\x00", 7));
}
