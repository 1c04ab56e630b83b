// Fuzz target of the delimited-text source: any file (after two bytes that
// choose the separator and the lines to skip) is imported line by line; a
// line is refused (code 21) exactly when it holds a NUL or bytes its
// encoding refused, every other line is accepted; what was accepted,
// written back as delimited text, imports again to the same values.
#include <vector>

#include "core/system/Stream.h"
#include "core/testing/Fuzz.h"
#include "core/text/Chaines.h"
#include "importexport/engine/FluxTexteImportExport.h"
#include "importexport/engine/SourceImportTxt.h"
#include "importexport/testing/ChampsEssai.h"
#include "importexport/testing/ImportExportEssai.h"

namespace {

using namespace ks;

constexpr int32_t cChampsFuzz = 8;

struct TResultatImportFuzz {
  std::vector<QStringList> Acceptes;
  std::vector<int32_t> Refuses;  // tuple numbers
  int32_t Lignes = 0;            // lines after those skipped
};

TResultatImportFuzz ImporterFuzz(TStream& AFlux, QChar ASeparateur, int32_t ASauter) {
  TResultatImportFuzz resultat;
  QStringList journal;
  TOptionsFormatImportExport options;
  auto import = CreerImportExport<essai::TImportEssai>(nullptr, journal, [](essai::TImportEssai& AImport) {
    for (int32_t i = 1; i <= cChampsFuzz; ++i) AImport.AjouterChamp(essai::ChampImport(QString::number(i)));
  });
  import->SurValiderTuple = [&](int32_t) {
    QStringList valeurs;
    for (int32_t i = 0; i < cChampsFuzz; ++i)
      valeurs.append(static_cast<essai::TChampImportEssai*>(import->GetChamp(i))->FValeur);
    resultat.Acceptes.push_back(valeurs);
  };
  TSourceImportTxt source(AFlux, ASeparateur, ASauter, options, nullptr);
  resultat.Lignes = source.GetNbLignes() - source.NbLignesIgnorees();
  std::unique_ptr<TCorrespondanceImport> correspondance;
  source.InitialiserCorrespondance(correspondance);
  if (!correspondance) correspondance = std::make_unique<TCorrespondanceImport>(true);
  for (int32_t i = 0; i < cChampsFuzz; ++i) correspondance->Associer(QString::number(i + 1), import->GetChamp(i));
  essai::TJournalHandlerEssai handler;
  const int32_t acceptes = import->LancerImport(source, *correspondance, handler.Handler());
  KS_FUZZ_VERIFIER(acceptes == int32_t(resultat.Acceptes.size()));
  for (const auto& appel : handler.Appels) {
    KS_FUZZ_VERIFIER(appel.Code == CIE_ErreurLectureTuple);
    resultat.Refuses.push_back(appel.Tuple);
  }
  return resultat;
}

}  // namespace

KS_FUZZ(SourceImportTxt) {
  using namespace ks;
  if (Taille < 2) return;
  static const QChar separateurs[] = {u';', u',', u'\t', u'"'};
  const QChar separateur = separateurs[Donnees[0] % 4];
  const int32_t sauter = Donnees[1] % 4;
  TMemoryStream flux(std::vector<uint8_t>(Donnees + 2, Donnees + Taille));
  const TResultatImportFuzz resultat = ImporterFuzz(flux, separateur, sauter);
  KS_FUZZ_VERIFIER(int32_t(resultat.Acceptes.size() + resultat.Refuses.size()) == resultat.Lignes);

  // The refused lines are those a NUL or a refused byte spoils.
  TTextStreamReader lecteur(flux, nullptr);
  const QStringList& lignes = lecteur.AllLines();
  const int32_t premiere = int32_t(lignes.size()) - resultat.Lignes;
  std::size_t r = 0;
  for (int32_t n = 1; n <= resultat.Lignes; ++n) {
    const QString& ligne = lignes[premiere + n - 1];
    const bool illisible = ligne.contains(QChar(u'\0')) || ligne.contains(QChar(QChar::ReplacementCharacter));
    const bool refusee = r < resultat.Refuses.size() && resultat.Refuses[r] == n;
    KS_FUZZ_VERIFIER(illisible == refusee);
    if (refusee) ++r;
  }

  // Written back, the accepted values import again the same (the first line
  // gives every column a value, so that the columns are the same).
  if (separateur == u'"' || resultat.Acceptes.empty()) return;
  TMemoryStream reecrit;
  {
    TStreamWriter ecrivain(reecrit, TEncodage::Unicode());
    for (const QStringList& valeurs : resultat.Acceptes)
      ecrivain.WriteLine(TexteDelimite(valeurs, {separateur, u'"', true}));
    ecrivain.Flush();
  }
  const TResultatImportFuzz relu = ImporterFuzz(reecrit, separateur, 0);
  KS_FUZZ_VERIFIER(relu.Refuses.empty());
  KS_FUZZ_VERIFIER(relu.Acceptes == resultat.Acceptes);
}

KS_FUZZ_GRAINES(SourceImportTxt) {
  using namespace ks;
  const QStringList lignes = {"Nom;Prénom;Classe", "Müller;\"Noël; \"\"Zoé\"\"\";2A", "court", ";;", "",
                              " blancs ; autour "};
  for (TEncodage* encodage : {TEncodage::UTF8(), TEncodage::Unicode(), TEncodage::ANSI()}) {
    TMemoryStream flux;
    {
      TStreamWriter ecrivain(flux, encodage);
      for (const QString& ligne : lignes) ecrivain.WriteLine(ligne);
      ecrivain.Flush();
    }
    QByteArray graine("\x00\x01", 2);
    graine.append(reinterpret_cast<const char*>(flux.Memory()), qsizetype(flux.Size()));
    Graines.append(graine);
  }
  const char illisibles[] = "\x01\x00" "a,b\r\n\xEF\xBB\xBF\xC3\x28,x\r\nnul\x00ici\r\nfin";
  Graines.append(QByteArray(illisibles, sizeof(illisibles) - 1));
  Graines.append(QByteArray("\x02\x03" "1\t2\n3\t4\n", 10));
}
