/*
 * Writes export records as text in four forms: delimited columns, the clipboard, fixed-width
 * columns and XML. InitialiserCible must come first, as it prepares the field tree from the
 * options and writes any heading; ExporterTuple then writes one record per call, and
 * FinaliserCible flushes the writer. Columns come from a walk of the mapping, opened and closed
 * around each use. The clipboard form is the delimited one over a memory stream of its own. Each
 * target keeps only the address of its options, so they must outlive it.
 */
#include "importexport/engine/CiblesExportTxt.h"

#include <algorithm>

#include "core/system/Stream.h"
#include "core/text/Chaines.h"
#include "core/text/EntitesCaracteres.h"
#include "core/text/PageCodeAnsi.h"
#include "importexport/engine/FluxTexteImportExport.h"
#include "importexport/engine/PressePapiers.h"

namespace ks {

// The placeholder takes the field's path, or the mapping key when an entry has no field.
KS_CHAINE_RESSOURCE(CiblesExportTxt, ColonneSansLargeur, "La colonne \"%s\" n'a pas de largeur fixe")

namespace {

// Used inside the XML text assembled in memory; whole lines get their ending from WriteLine.
const QString& FinLigneExport() {
  static const QString finLigne = QStringLiteral("\r\n");
  return finLigne;
}

// An unset variant gives an empty text, so a missing value becomes an empty column instead of
// shifting the ones after it.
QString TexteDonneeCible(const QVariant& AData) { return AData.toString(); }

}  // namespace

// ---------------------------------------------------------------------------
// Delimited text

TCibleExportTxt::TCibleExportTxt(TStream& AStream, TEncodage* AEncodage, QChar ASeparateurChamps,
                                 const TOptionsFormatImportExport& AOptionsFormat)
    : FWriter(std::make_unique<TStreamWriter>(AStream, AEncodage)),
      FSeparateurChamps(ASeparateurChamps),
      FOptionsFormat(&AOptionsFormat) {}

// Takes ownership of the stream. FFluxPossede has to be declared before FWriter in the class:
// members are initialised in declaration order, and the writer is built on the owned stream. The
// reverse order at destruction also removes the writer before its stream.
TCibleExportTxt::TCibleExportTxt(std::unique_ptr<TStream> AFluxPossede, TEncodage* AEncodage,
                                 QChar ASeparateurChamps, const TOptionsFormatImportExport& AOptionsFormat)
    : FFluxPossede(std::move(AFluxPossede)),
      FWriter(std::make_unique<TStreamWriter>(*FFluxPossede, AEncodage)),
      FSeparateurChamps(ASeparateurChamps),
      FOptionsFormat(&AOptionsFormat) {}

TCibleExportTxt::~TCibleExportTxt() = default;

// Titles and records both pass through here, so they share one separator and one quoting rule.
// When FSupprimeQuoteChar is set, a space is passed as the quote character.
void TCibleExportTxt::EcrireLigne(const QStringList& AValeurs) {
  const QChar guillemet = FSupprimeQuoteChar ? QChar(u' ') : QChar(u'"');
  FWriter->WriteLine(TexteDelimite(AValeurs, {FSeparateurChamps, guillemet, true}));
}

void TCibleExportTxt::InitialiserCible(TCorrespondanceExport& ACorresp) {
  // Done even when no heading is wanted, because ExporterTuple walks the same tree. It can also
  // create sub-fields, such as one column per family.
  ACorresp.InitialiserArbre(*FOptionsFormat);
  if (!FAvecEntete) return;
  QStringList titres;
  TChampExport* champ = nullptr;
  QString titre;
  ACorresp.InitialiserParcoursArbre();
  while (ACorresp.GetNextNomColonne(champ, titre)) titres.append(titre);
  ACorresp.FinaliserParcoursArbre();
  EcrireLigne(titres);
}

void TCibleExportTxt::ExporterTuple(TCorrespondanceExport& ACorresp) {
  QStringList valeurs;
  TChampExport* champ = nullptr;
  QVariant donnee;
  ACorresp.InitialiserParcoursArbre();
  while (ACorresp.GetNextDonneeExport(*FOptionsFormat, champ, donnee)) {
    valeurs.append(TexteDonneeCible(donnee));
    // Keeps one column's value from being repeated in the next if a field sets nothing.
    donnee.clear();
  }
  ACorresp.FinaliserParcoursArbre();
  EcrireLigne(valeurs);
}

void TCibleExportTxt::FinaliserCible() { FWriter->Flush(); }

// ---------------------------------------------------------------------------
// Clipboard

TCibleExportClipBoard::TCibleExportClipBoard(const TOptionsFormatImportExport& AOptionsFormat)
    : TCibleExportClipBoard(PressePapiersImportExport(), AOptionsFormat) {}

// Text is gathered in memory as UTF-16 with tabs between columns, and reaches the clipboard only
// at destruction.
TCibleExportClipBoard::TCibleExportClipBoard(Ptr<IPressePapiers> APressePapiers,
                                             const TOptionsFormatImportExport& AOptionsFormat)
    : TCibleExportTxt(std::make_unique<TMemoryStream>(), TEncodage::Unicode(), u'\t', AOptionsFormat),
      FPressePapiers(std::move(APressePapiers)) {
  // Headings are on by default here. The flag belongs to the base class, so it is set in the body,
  // not in the initialiser list.
  FAvecEntete = true;
}

// Hands the text over. FinaliserCible only flushes to memory, so the clipboard is unchanged until
// the target is destroyed.
TCibleExportClipBoard::~TCibleExportClipBoard() {
  try {
    // The writer may still hold text, so it is flushed before the memory is read.
    FWriter->Flush();
  } catch (const Exception&) {
    // A memory stream takes every byte; nothing to report from a destructor.
  }
  // The cast holds because the constructor above creates this stream as a TMemoryStream.
  const auto& memoire = static_cast<TMemoryStream&>(*FFluxPossede);
  // The encoding's byte order mark is skipped so that it does not end up as a character in the
  // text. UTF-16 has a two-byte mark: of 10 bytes, 8 are decoded, giving 4 characters.
  const qsizetype marque = TEncodage::Unicode()->GetPreamble().size();
  QString texte;
  if (qsizetype(memoire.Contenu().size()) > marque)
    texte = TEncodage::Unicode()->GetString(QByteArray(reinterpret_cast<const char*>(memoire.Memory()) + marque,
                                                       qsizetype(memoire.Contenu().size()) - marque));
  // Also runs when nothing was written, with an empty text.
  FPressePapiers->SetTexte(texte);
}

// ---------------------------------------------------------------------------
// Fixed width

TCibleExportTxtColonnesFixes::TCibleExportTxtColonnesFixes(TStream& AStream, TEncodage* AEncodage,
                                                           const TOptionsFormatImportExport& AOptionsFormat)
    : FWriter(std::make_unique<TStreamWriter>(AStream, AEncodage)), FOptionsFormat(&AOptionsFormat) {}

TCibleExportTxtColonnesFixes::~TCibleExportTxtColonnesFixes() = default;

// Looks for the field's own path first, then climbs through its composite parents, so the nearest
// width wins: a sub-field without an entry under a parent of width 12 gets 12. A negative width in
// the table counts as absent, 0 is a real width, and -1 means none was found.
int32_t LongueurFixeColonne(const std::vector<TypeViewImportExportChampComplet>& ATable,
                            const TChampImportExport& AChamp) {
  for (const TChampImportExport* champ = &AChamp; champ; champ = champ->PereComposite()) {
    const QString path = champ->GetPath();
    for (const TypeViewImportExportChampComplet& entree : ATable)
      if (entree.NomRef == path && entree.TailleFixe >= 0) return entree.TailleFixe;
  }
  return -1;
}

int32_t TCibleExportTxtColonnesFixes::LongueurColonne(const TChampImportExport& AChamp) const {
  return LongueurFixeColonne(FTableLongueur, AChamp);
}

namespace {
// Cuts, then pads, so the result fills the width exactly: at width 5, "Tennis" gives "Tenni" and
// "Judo" gives "Judo" plus one space.
QString TexteALargeur(const QString& ATexte, int32_t ALargeur) {
  return CompleterAvecEspaces(ATexte.left(ALargeur), ALargeur);
}
}  // namespace

void TCibleExportTxtColonnesFixes::InitialiserCible(TCorrespondanceExport& ACorresp) {
  // Comes before the width check, so that the check sees the entries as the prepared tree leaves
  // them.
  ACorresp.InitialiserArbre(*FOptionsFormat);
  // Every column has its width before anything is written: the stream is
  // left as it was when one has none.
  for (int32_t i = 0; i < ACorresp.NbEntrees(); ++i) {
    const TChampImportExport* champ = ACorresp.Champ(i);
    // An entry without a field is refused like one without a width; a width of 0 passes.
    if (champ && LongueurColonne(*champ) >= 0) continue;
    FWriter->Abandonner();
    throw EExceptionImportExport(
        Format(CiblesExportTxt_RS_ColonneSansLargeur(), champ ? champ->GetPath() : ACorresp.Cle(i)));
  }
  if (!FAvecEntete) return;
  QString ligne;
  TChampExport* champ = nullptr;
  QString titre;
  ACorresp.InitialiserParcoursArbre();
  // A title that comes without a field gets width 0 and adds nothing to the line.
  while (ACorresp.GetNextNomColonne(champ, titre))
    ligne += TexteALargeur(titre, champ ? LongueurColonne(*champ) : 0);
  ACorresp.FinaliserParcoursArbre();
  FWriter->WriteLine(ligne);
}

void TCibleExportTxtColonnesFixes::ExporterTuple(TCorrespondanceExport& ACorresp) {
  QString ligne;
  TChampExport* champ = nullptr;
  QVariant donnee;
  ACorresp.InitialiserParcoursArbre();
  while (ACorresp.GetNextDonneeExport(*FOptionsFormat, champ, donnee)) {
    // The floor at 0 matters: QString::left returns the whole text for a negative length, so a
    // width of -1 would let the value through uncut and shift the columns after it.
    ligne += TexteALargeur(TexteDonneeCible(donnee), std::max(0, LongueurColonne(*champ)));
    donnee.clear();
  }
  ACorresp.FinaliserParcoursArbre();
  FWriter->WriteLine(ligne);
}

void TCibleExportTxtColonnesFixes::FinaliserCible() { FWriter->Flush(); }

// ---------------------------------------------------------------------------
// XML

TCibleExportTxtXML::TCibleExportTxtXML(TStream& AStream, TEncodage* AEncodage,
                                       const TOptionsFormatImportExport& AOptionsFormat)
    : FWriter(std::make_unique<TStreamWriter>(AStream, AEncodage)), FOptionsFormat(&AOptionsFormat) {}

TCibleExportTxtXML::~TCibleExportTxtXML() = default;

// Turns a label into an element name: reduced to ASCII, spaces made underscores, parentheses
// dropped, so "Prix (net)" gives "Prix_net". Both the opening and the closing tag must use the
// result.
QString TCibleExportTxtXML::NomElementXml(const QString& ANom) {
  QString nom = QString::fromLatin1(ChaineEnPageCode(ANom, TypePageCode::pcUsAscii));
  nom.replace(u' ', u'_');
  nom.remove(u'(');
  nom.remove(u')');
  return nom;
}

void TCibleExportTxtXML::InitialiserCible(TCorrespondanceExport& ACorresp) {
  ACorresp.InitialiserArbre(*FOptionsFormat);
  QString declaration;
  // The declaration follows the writer's own encoding; a page code not listed is announced as
  // UTF-8.
  switch (FWriter->Encodage()->PageCode()) {
    case 1200:
      declaration = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\" standalone=\"yes\"?>");
      break;
    case 1252:
      declaration = QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"?>");
      break;
    default:
      declaration = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>");
  }
  QString racine = ACorresp.NomRacine();
  // Only spaces change here, because the label is an attribute value and not an element name. The
  // TABLE element opened below stays open until FinaliserCible.
  racine.replace(u' ', u'_');
  // The label is an attribute value: a quote or an ampersand in it would end
  // the document's well-formedness.
  FWriter->WriteLine(declaration + Format(QStringLiteral("<TABLE nom=\"%s\">"), EchapperCaracteresXml(racine, true)));
}

// Appends one field to the text. A composite becomes an element that encloses its sub-fields, to
// any depth; a simple field becomes one line.
void TCibleExportTxtXML::AjouterElement(TChampExport& AChamp, QString& ATexte) {
  const QString nom = NomElementXml(AChamp.GetNomColonne());
  if (AChamp.EstComposite()) {
    ATexte += u'<' + nom + u'>' + FinLigneExport();
    for (int32_t i = 0; i < AChamp.NbSousChamps(); ++i) {
      auto* sousChamp = dynamic_cast<TChampExport*>(AChamp.SousChamp(i));
      // A sub-field that is not an export field stops the record, and the exception carries its
      // path.
      if (!sousChamp) throw EChampExportVide(AChamp.SousChamp(i)->GetPath());
      AjouterElement(*sousChamp, ATexte);
    }
    ATexte += QStringLiteral("</") + nom + u'>' + FinLigneExport();
    return;
  }
  QVariant donnee;
  TCorrespondanceExport::DonneeChamp(AChamp, *FOptionsFormat, donnee);
  const QString valeur = TexteDonneeCible(donnee);
  // An empty value is written as a self-closing element, so the field still appears in the record.
  if (valeur.isEmpty())
    ATexte += u'<' + nom + QStringLiteral("/>") + FinLigneExport();
  else
    ATexte += u'<' + nom + u'>' + EchapperCaracteresXml(valeur, false) + QStringLiteral("</") + nom + u'>' +
              FinLigneExport();
}

// The record is assembled in memory and written at the end, so an exception on one field leaves no
// half-written record in the stream and does not use up a number.
void TCibleExportTxtXML::ExporterTuple(TCorrespondanceExport& ACorresp) {
  const QString racine = NomElementXml(ACorresp.NomRacine());
  QString texte = Format(QStringLiteral("<%s numero=\"%d\">"), racine, FNumeroData) + FinLigneExport();
  TChampExport* champ = nullptr;
  QString titre;
  ACorresp.InitialiserParcoursArbre();
  // The walk serves only to list the fields: the title is not used, and AjouterElement reads the
  // name and the value itself.
  while (ACorresp.GetNextNomColonne(champ, titre)) {
    if (!champ) throw EChampExportVide(QString());
    AjouterElement(*champ, texte);
  }
  ACorresp.FinaliserParcoursArbre();
  texte += Format(QStringLiteral("</%s>"), racine) + FinLigneExport();
  FWriter->WriteLine(texte);
  ++FNumeroData;
}

// Closes the element opened by InitialiserCible, so it must be called once, after the last record.
void TCibleExportTxtXML::FinaliserCible() {
  FWriter->WriteLine(QStringLiteral("</TABLE>"));
  FWriter->Flush();
}

KS_CLASSE_DEFINIE(TCibleExportTxt)
KS_CLASSE_DEFINIE(TCibleExportClipBoard)
KS_CLASSE_DEFINIE(TCibleExportTxtColonnesFixes)
KS_CLASSE_DEFINIE(TCibleExportTxtXML)

}  // namespace ks
