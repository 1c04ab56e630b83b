/*
 * Cuts the lines of a delimited text into values and hands them to an import's mapping, column by
 * column. One reader, with a single position, serves the run, the building of the mapping, the
 * look at the current entry and the copy of the ignored lines; all but that look move it, so the
 * run and the building first go back to the start. The columns are named by
 * InitialiserCorrespondance, which must therefore come before the tuples are read. The clipboard
 * variant differs only by its stream, a copy of the clipboard's text that the source owns.
 */
#include "importexport/engine/SourceImportTxt.h"

#include <algorithm>
#include <limits>

#include "core/system/Stream.h"
#include "core/text/Chaines.h"
#include "core/text/ReglagesRegionaux.h"
#include "importexport/engine/FluxTexteImportExport.h"
#include "importexport/engine/PressePapiers.h"

namespace ks {

KS_CHAINE_RESSOURCE(SourceImportTxt, FinDesDonnees, "Import demandé après fin des données")
KS_CHAINE_RESSOURCE(SourceImportTxt, LigneIllisible,
                    "Ligne %d : des caractères ne sont pas valides dans l'encodage du fichier")

namespace {

// After each tuple read, whatever happens: the progress follows the reader
// and the tuple counts against the limit.
class TFinTupleTxt {
 public:
  // Keeps references to the reader and the counter, so it must not outlive the source; it lives
  // for one call of ImporterTuple.
  TFinTupleTxt(IProgression* AProgression, const TTextStreamReader& AReader, int32_t& ACompteur)
      : FProgression(AProgression), FReader(AReader), FCompteur(ACompteur) {}
  TFinTupleTxt(const TFinTupleTxt&) = delete;
  TFinTupleTxt& operator=(const TFinTupleTxt&) = delete;
  ~TFinTupleTxt() {
    // Comes before the test for a display, and also runs when an exception leaves ImporterTuple: a
    // line that was refused uses up the limit as an imported one does.
    ++FCompteur;
    if (!FProgression) return;
    try {
      FProgression->SetValeur(uint32_t(FReader.NumeroLigne()));
    } catch (const Exception&) {
      // A progress display that fails changes nothing to the import.
    }
  }

 private:
  IProgression* FProgression;
  const TTextStreamReader& FReader;
  int32_t& FCompteur;
};

std::unique_ptr<TStream> FluxDuPressePapiers() {
  const QString texte = PressePapiersImportExport()->GetTexte();
  auto flux = std::make_unique<TMemoryStream>();
  if (texte.isEmpty()) return flux;
  const QByteArray octets = TEncodage::Unicode()->GetBytes(texte);
  // The size is tested first because Write takes a 32-bit count: a larger one would be cut by the
  // cast.
  if (octets.size() > std::numeric_limits<int32_t>::max() ||
      flux->Write(octets.constData(), int32_t(octets.size())) != octets.size())
    throw EReadError(Exception_RS_ErreurLectureFlux());
  return flux;
}

}  // namespace

TSourceImportTxt::TSourceImportTxt(TStream& AStream, QChar ASeparateurChamps, int32_t ANbLignesIgnorees,
                                   const TOptionsFormatImportExport& AOptionsFormat, TEncodage* AEncodageSiPasBOM)
    : TSourceImport(AOptionsFormat),
      FReader(std::make_unique<TTextStreamReader>(AStream, AEncodageSiPasBOM)),
      FSeparateurChamps(ASeparateurChamps) {
  // The whole text is read here, once; at least one line is left to import.
  FNbLignesIgnorees = std::max(0, std::min(ANbLignesIgnorees, GetNbLignes() - 1));
}

// The reader is built on the stream just moved into FFluxPossede. Members are initialised in the
// order of their declaration, so FFluxPossede must stay declared before FReader.
TSourceImportTxt::TSourceImportTxt(std::unique_ptr<TStream> AFluxPossede, QChar ASeparateurChamps,
                                   int32_t ANbLignesIgnorees, const TOptionsFormatImportExport& AOptionsFormat,
                                   TEncodage* AEncodageSiPasBOM)
    : TSourceImport(AOptionsFormat),
      FFluxPossede(std::move(AFluxPossede)),
      FReader(std::make_unique<TTextStreamReader>(*FFluxPossede, AEncodageSiPasBOM)),
      FSeparateurChamps(ASeparateurChamps) {
  // Asking to ignore 5 lines of a text of 3 gives 2. For an empty text the inner minimum is at
  // most -1, and the outer maximum brings it back to 0, as it does for a negative request.
  FNbLignesIgnorees = std::max(0, std::min(ANbLignesIgnorees, GetNbLignes() - 1));
}

TSourceImportTxt::~TSourceImportTxt() = default;

int32_t TSourceImportTxt::GetNbLignes() { return FReader->GetNbLignes(); }

QStringList TSourceImportTxt::Decouper(const QString& ALigne) const {
  return LireTexteDelimite(ALigne, {FSeparateurChamps, u'"', true});
}

// Uses the same separator and quote as Decouper; the two must change together for a joined line to
// be cut again into the same values.
QString TSourceImportTxt::Rejoindre(const QStringList& AValeurs) const {
  return TexteDelimite(AValeurs, {FSeparateurChamps, u'"', true});
}

void TSourceImportTxt::PasserLignesIgnorees() {
  FReader->Rembobiner();
  for (int32_t i = 0; i < FNbLignesIgnorees; ++i) FReader->ReadLine();
}

void TSourceImportTxt::InitialiserSource() {
  // Set on the class, not on one field: it holds for the fields of whichever import runs next.
  TChampImportExport::SetLocaleMode(LocaleUtilisateur());
  FReader->Rembobiner();
  if (FProgression) {
    // The maximum counts the ignored lines too, because the progress shown is the reader's line
    // number from the start of the text.
    FProgression->SetValeurMax(uint32_t(GetNbLignes()));
    FProgression->SetValeur(0);
  }
  PasserLignesIgnorees();
  FCompteur = 0;
}

bool TSourceImportTxt::ProchainTupleImport() {
  // -1 means no limit. With a limit of 10, the tenth tuple brings the counter to 10 and the next
  // call answers false even if lines are left.
  if (FNombreTuple != -1 && FCompteur >= FNombreTuple) return false;
  FReader->AllLines();
  return !FReader->Eof();
}

void TSourceImportTxt::ImporterTuple(TCorrespondanceImport& ACorresp) {
  // Declared before anything that can raise, so that its destructor runs on every way out.
  TFinTupleTxt fin(FProgression.get(), *FReader, FCompteur);
  if (!ProchainTupleImport()) throw EExceptionImportExport(SourceImportTxt_RS_FinDesDonnees());
  const int32_t numeroLigne = FReader->NumeroLigne() + 1;
  const QString ligne = FReader->ReadLine();
  // The delimited text would stop at a NUL, and U+FFFD stands for bytes the
  // encoding refused: such a line would be imported other than it is.
  if (ligne.contains(QChar(u'\0')) || ligne.contains(QChar(QChar::ReplacementCharacter)))
    throw EExceptionImportExport(Format(SourceImportTxt_RS_LigneIllisible(), numeroLigne));
  const QStringList valeurs = Decouper(ligne);
  FStrLigne = Rejoindre(valeurs);
  // Goes through the mapping's columns, not the line's values: with three columns, a line of two
  // values gives the third an empty one, and a fourth value would be dropped.
  for (int32_t i = 0; i < ACorresp.NbChampsSources(); ++i)
    ACorresp.NotifierDonneeImport(GetChampSource(i), *FOptionsFormat, i < valeurs.size() ? valeurs[i] : QString());
}

// Only the first line that is not ignored decides the number of columns: one of three values gives
// "1", "2" and "3". When there is no such line, or it yields no value, the mapping is left as it
// was, possibly nil.
void TSourceImportTxt::InitialiserCorrespondance(std::unique_ptr<TCorrespondanceImport>& ACorrespondance) {
  PasserLignesIgnorees();
  if (FReader->Eof()) return;
  const QStringList valeurs = Decouper(FReader->ReadLine());
  if (valeurs.isEmpty()) return;
  if (ACorrespondance)
    ACorrespondance->Vider();
  else
    ACorrespondance = std::make_unique<TCorrespondanceImport>(true);
  FChampSource.clear();
  for (int32_t i = 1; i <= valeurs.size(); ++i) {
    const QString nom = QString::number(i);
    FChampSource.append(nom);
    ACorrespondance->Associer(nom, nullptr);
  }
}

// Looks at the next line without moving the reader: the count of lines read is also the index,
// from 0, of the next one. Past the last line there is no entry.
std::optional<QStringList> TSourceImportTxt::GetEntreeCourante() {
  const QStringList& lignes = FReader->AllLines();
  if (FReader->NumeroLigne() >= lignes.size()) return std::nullopt;
  QStringList valeurs = Decouper(lignes[FReader->NumeroLigne()]);
  FStrLigne = Rejoindre(valeurs);
  return valeurs;
}

int32_t TSourceImportTxt::GetNumeroEntreeCourante() { return FReader->NumeroLigne(); }

// Leaves the reader on the first line to import, so calling it during a run would change the next
// tuple read.
void TSourceImportTxt::CopierLignesIgnorees(TStreamWriter& ADestStream) {
  FReader->Rembobiner();
  for (int32_t i = 0; i < FNbLignesIgnorees; ++i) ADestStream.WriteLine(FReader->ReadLine());
}

// The clipboard is read once, here, so what is copied later is not seen. The encoding passed on
// must be the one FluxDuPressePapiers wrote the bytes with.
TSourceImportClipboard::TSourceImportClipboard(QChar ASeparateurChamps, int32_t ANbLignesIgnorees,
                                               const TOptionsFormatImportExport& AOptionsFormat)
    : TSourceImportTxt(FluxDuPressePapiers(), ASeparateurChamps, ANbLignesIgnorees, AOptionsFormat,
                       TEncodage::Unicode()) {}

KS_CLASSE_DEFINIE(TSourceImportTxt)
KS_CLASSE_DEFINIE(TSourceImportClipboard)

}  // namespace ks
