/*
 * Holds the bodies of the print settings classes and moves them to and from a property tree.
 * Reading goes through small helpers that touch a field only when its key exists, so defaults
 * survive a partial tree; writing adds the same keys, with fonts filled in as detached sub-trees
 * and then handed over. Target classes form a chain: reading and writing run the parent's part
 * first, while Assign copies its own level and then calls the parent. Size methods convert through
 * the current converter at the time of the call, so their results are not stored and change with
 * it.
 */
#include "impression/moteur/ImpressionOptions.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "core/objects/Exception.h"
#include "core/serialisation/ValeursChiffrees.h"
#include "core/text/RoutinesTexte.h"
#include "impression/moteur/ChainesImpression.h"
#include "model/valeurs/Arrondis.h"

// The keys, by class, in the order they are written:
//   TPoliceImpression        "TailleSouhaitee", "TailleMin" (Integer), "Nom" (String)
//   TOptionsCible            "UnDocumentParRessource" (Boolean)
//   TOptionsCibleImprimante  "CopiesTriees", "FormatPapier" (Integer), "NoirEtBlanc", "LisibiliteNoirEtBlanc"
//   TOptionsCibleImage       "FormatDocument", "TailleDocumentPersonnaliseX", "TailleDocumentPersonnaliseY",
//                            "UniteDocumentPersonnalise" (Integer; read inside "ImageHTML" when present)
//   TOptionsCibleAvecProtectionPDF  "PDFModifiable", "PDFImprimable", "PDFProtegeParMdp" (Boolean),
//                            "PDFMdP" (String, enciphered)
//   TOptionsCiblePDF         "OuvertureDossier"
//   TOptionsCibleICAL        "AjoutDateNomFichier", "GestionFuseauHoraire", "OuvertureDossier",
//                            "IgnorerCalendrierVide", "NomFichierAvecUID", "NomFichierAvecCleUnique" (Boolean),
//                            "Repertoire" (String)
//   TOptionsRapport          "Orientation" (Integer), node "Page", "Page.AvecPied" (Boolean), "Page.Pied"
//                            (String: one line per line break), node "Page.Entete", "Page.Entete.NomBase",
//                            "Page.Entete.Logo", "Page.Entete.LogoIdent" (Int64), "Page.Entete.NomEtablissement",
//                            "Page.Entete.NumPage", "Page.Entete.Date", node "Page.Marges", "Page.Marges.Haut",
//                            "Page.Marges.Bas", "Page.Marges.Gauche", "Page.Marges.Droite" (Extended, in the
//                            margins' unit), node "PolicePied" (a font's keys)
//   TOptionsImprimable       "GestionRenvois" (Integer), node "Police", "EstRenvoisParBloc" (Boolean),
//                            node "RenduTitre", node "RenduTitre.Police", node "PoliceCommentaire"

namespace ks {

// These lines pair one for one with the KS_CLASSE_DECLAREE lines of the header; a class declared
// there gets its line here too.
KS_CLASSE_DEFINIE(TPoliceImpression)
KS_CLASSE_DEFINIE(TMargesBase)
KS_CLASSE_DEFINIE(TMargeVerticale)
KS_CLASSE_DEFINIE(TGouttieres)
KS_CLASSE_DEFINIE(TMarges)
KS_CLASSE_DEFINIE(TMargesHautEtBas)
KS_CLASSE_DEFINIE(TRenduImage)
KS_CLASSE_DEFINIE(TOptionsCible)
KS_CLASSE_DEFINIE(TOptionsCibleImprimante)
KS_CLASSE_DEFINIE(TOptionsCibleImage)
KS_CLASSE_DEFINIE(TOptionsCibleAvecProtectionPDF)
KS_CLASSE_DEFINIE(TOptionsCiblePDF)
KS_CLASSE_DEFINIE(TOptionsCibleICAL)
KS_CLASSE_DEFINIE(TOptionsRapport)
KS_CLASSE_DEFINIE(TRenduTitre)
KS_CLASSE_DEFINIE(TOptionsImprimable)

namespace {

// This is 1 / 2.54. Dividing inches by it gives centimetres: 1 / 0.3937... = 2.54, which
// TMarges::EnMillimetres multiplies by 10 to get 25.4 mm.
constexpr Extended cInchesParCentimetreOptions = 0.39370078740157480316L;
// The stored form of an enciphered password: this prefix, then the block in
// upper-case hexadecimal.
const QString cPrefixeMotDePasseChiffre = QStringLiteral("CHIFFRE:");

// The value at ACle as T, when present (the kind must be T's).
template <class T>
void LireCleOptions(const TProprietes& AProps, const QString& ACle, T& AValeur) {
  // The presence test comes first because GetAvecException raises when it cannot deliver; an
  // absent key leaves AValeur, usually a field with its default, as it was.
  if (AProps.ProprieteExiste(ACle)) AValeur = T(AProps.GetAvecException(ACle));
}

// An enumeration stored as an Integer; a value outside the enumeration
// leaves it as it was.
template <class E>
void LireEnumOptions(const TProprietes& AProps, const QString& ACle, E& AValeur) {
  // Two kinds of bad input are treated differently: a value of the wrong kind raises on the next
  // line, while an Integer out of range is silently ignored.
  if (!AProps.ProprieteExiste(ACle)) return;
  const auto valeur = int32_t(AProps.GetAvecException(ACle));
  // The sign is tested before the cast to std::size_t, which would turn -1 into a huge number.
  // With the four values of TypeFormatDocument, 0 to 3 are accepted and 4 leaves AValeur alone.
  if (valeur >= 0 && std::size_t(valeur) < NombreValeursEnum(static_cast<E*>(nullptr))) AValeur = E(valeur);
}

// Stores the ordinal, the form LireEnumOptions reads back. Stored trees therefore depend on the
// order of the enumerators: inserting one in the middle changes the meaning of values already
// written, while adding one at the end does not.
template <class E>
void AjouterEnumOptions(TProprietes& AProps, const QString& ACle, E AValeur) {
  AProps.Ajouter(ACle, int32_t(AValeur));
}

// The sub-tree at ACle, when present (a value that is no sub-tree raises the
// type mismatch).
const TProprietes* SousArbreOptions(const TProprietes& AProps, const QString& ACle) {
  // Null means absent, which callers take as "keep the current values" or, for images, "read from
  // the tree itself".
  if (!AProps.ProprieteExiste(ACle)) return nullptr;
  // Callers only read through this pointer and do not delete it.
  return static_cast<TProprietes*>(AProps.GetAvecException(ACle));
}

// Serves two purposes: a bare node such as "Page" whose keys are then added by dotted path, and a
// detached tree that a font fills before it is moved into its parent.
std::unique_ptr<TProprietes> ArbreVide() { return std::make_unique<TProprietes>(); }

// Lines as one text, each followed by a line break; and back (CR LF, CR or
// LF end a line; a last line break makes no empty line).
QString LignesEnTexte(const QStringList& ALignes) {
  // Every line gets its break, the last one too, so that trailing empty lines survive the round
  // trip: "a" and "" give "a\r\n\r\n", which TexteEnLignes splits into "a", "", "" and cuts back
  // to "a", "". A line that itself contains a break comes back as two.
  QString texte;
  for (const QString& ligne : ALignes) texte += ligne + QStringLiteral("\r\n");
  return texte;
}

// Inverse of LignesEnTexte. An empty text splits into one empty piece, which is removed, so it
// gives an empty list and not one blank line.
QStringList TexteEnLignes(const QString& ATexte) {
  // CR LF stands first in the pattern; were CR tried before it, each CR LF would count as two
  // breaks and add an empty line.
  QStringList lignes = ATexte.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
  // Removes one empty piece at most, the one after the final break; further empty pieces are real
  // blank lines. A text without a final break keeps its last line.
  if (!lignes.isEmpty() && lignes.back().isEmpty()) lignes.removeLast();
  return lignes;
}

// Checks the text before QByteArray::fromHex, which skips characters that are not hexadecimal
// instead of reporting them. Empty text and an odd number of digits are refused as well; both
// cases of letters are accepted, although writing uses upper case.
bool EstHexadecimal(const QString& ATexte) {
  if (ATexte.isEmpty() || ATexte.size() % 2) return false;
  for (const QChar c : ATexte)
    if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f'))) return false;
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------
// Fonts and margins

TPoliceImpression::TPoliceImpression(const QString& ANom, TypePica ATailleSouhaitee, TypePica ATailleMin)
    : FTailleSouhaitee(ATailleSouhaitee), FTailleMin(ATailleMin), FNom(ANom) {}

// The delta is added in points before conversion, so rounding happens once on the sum: a size of 8
// with a delta of 2 converts 10 points.
int32_t TPoliceImpression::TailleSouhaiteeEnPixels(TypePica ADelta) const {
  // Widening to Extended before adding makes the sum in Extended, not in the type of the sizes.
  return ConvertisseurCourant().PicasEnPixelsY(Extended(FTailleSouhaitee) + ADelta);
}

int32_t TPoliceImpression::TailleMinEnPixels() const { return ConvertisseurCourant().PicasEnPixelsY(FTailleMin); }

void TPoliceImpression::Assign(const TPoliceImpression& ASource) {
  FTailleSouhaitee = ASource.FTailleSouhaitee;
  FTailleMin = ASource.FTailleMin;
  FNom = ASource.FNom;
}

void TPoliceImpression::LireProps(const TProprietes& AProps) {
  LireCleOptions(AProps, QStringLiteral("TailleSouhaitee"), FTailleSouhaitee);
  LireCleOptions(AProps, QStringLiteral("TailleMin"), FTailleMin);
  LireCleOptions(AProps, QStringLiteral("Nom"), FNom);
}

void TPoliceImpression::EcrireProps(TProprietes& AProps) const {
  AProps.Ajouter(QStringLiteral("TailleSouhaitee"), FTailleSouhaitee);
  AProps.Ajouter(QStringLiteral("TailleMin"), FTailleMin);
  AProps.Ajouter(QStringLiteral("Nom"), FNom);
}

// No unit is passed: FUnite starts at centimetres, so the numbers given to the constructors of the
// subclasses are centimetres until SetUnite is called.
TMargesBase::TMargesBase(Extended AValeur0, Extended AValeur1, Extended AValeur2, Extended AValeur3)
    : FValeurs{AValeur0, AValeur1, AValeur2, AValeur3} {}

Extended TMargesBase::Valeur(int AEntree) const {
  if (AEntree < 0 || AEntree > 3) throw std::out_of_range("TMargesBase: entry outside 0..3");
  return FValeurs[AEntree];
}

// Changes one number and leaves the unit alone. SetUnite likewise converts nothing: a value of 1
// in centimetres becomes 1 pixel once the unit is set to pixels.
void TMargesBase::SetValeur(int AEntree, Extended AValeur) {
  if (AEntree < 0 || AEntree > 3) throw std::out_of_range("TMargesBase: entry outside 0..3");
  FValeurs[AEntree] = AValeur;
}

// The range check is left to Valeur, which raises before anything is converted.
int32_t TMargesBase::ValeurEnPixels(int AEntree) const {
  const Extended valeur = Valeur(AEntree);
  // Even entries (0 left, 2 right) lie on the horizontal axis and odd ones (1 top, 3 bottom) on
  // the vertical. The two axes have separate conversions, since a device may have a different
  // resolution on each.
  const bool horizontal = AEntree % 2 == 0;
  const TConvertisseurUnitesImp& c = ConvertisseurCourant();
  switch (FUnite) {
    case TypeUniteImp::impCentimetre:
      return horizontal ? c.CentimetresEnPixelsX(valeur) : c.CentimetresEnPixelsY(valeur);
    case TypeUniteImp::impPixel:
      // Pixels need no converter, only rounding with halves upwards: 2.5 gives 3 and -2.5 gives
      // -2.
      return ArrondiDemiSuperieur(double(valeur));
    case TypeUniteImp::impInch:
      return horizontal ? c.InchesEnPixelsX(valeur) : c.InchesEnPixelsY(valeur);
  }
  return 0;
}

// The unit travels with the four numbers, which mean nothing without it.
void TMargesBase::Assign(const TMargesBase& ASource) {
  FUnite = ASource.FUnite;
  for (int i = 0; i < 4; ++i) FValeurs[i] = ASource.FValeurs[i];
}

// Converts any length given in this object's unit, not only its own entries, which is why the axis
// is a parameter: ValeurEnMillimetres derives it from the entry number.
Extended TMarges::EnMillimetres(Extended AValeur, bool AHorizontal) const {
  const TConvertisseurUnitesImp& c = ConvertisseurCourant();
  switch (Unite()) {
    case TypeUniteImp::impCentimetre:
      return AValeur * 10;
    case TypeUniteImp::impPixel: {
      // Rounding here sends halves to the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
      // ValeurEnPixels rounds 2.5 to 3: the two methods can differ by one pixel on an exact half.
      const int32_t pixels = ArrondiPair(double(AValeur));
      return AHorizontal ? c.PixelsEcranXEnMillimetres(c.PixelsEnPixelsEcranX(pixels))
                         : c.PixelsEcranYEnMillimetres(c.PixelsEnPixelsEcranY(pixels));
    }
    case TypeUniteImp::impInch:
      return AValeur / cInchesParCentimetreOptions * 10;
  }
  return 0;
}

Extended TMarges::ValeurEnMillimetres(int AEntree) const { return EnMillimetres(Valeur(AEntree), AEntree % 2 == 0); }

// The other three entries keep their numbers, which are read as pixels from then on; a margin of 1
// cm not set again counts as 1 pixel.
void TMarges::FixerValeurEnPixels(int AEntree, int32_t APixels) {
  // The value is set before the unit, so a bad entry number raises while the object is still
  // unchanged.
  SetValeur(AEntree, APixels);
  SetUnite(TypeUniteImp::impPixel);
}

// ---------------------------------------------------------------------------
// Targets

TRenduImage::TRenduImage(TypeFormatDocument AFormat, TypeUniteImageImp AUnite)
    : FFormatDocument(AFormat), FUniteDocumentPersonnalise(AUnite) {}

// Only an upper limit applies to the width: 4000 is stored as 3000, 200 stays 200. LireProps goes
// through this setter too, so a stored width meets the same limit.
void TRenduImage::SetTailleDocumentPersonnaliseX(int32_t AValeur) {
  FTailleDocumentPersonnalise.setWidth(std::min(cTailleMaxDocPerso, AValeur));
}

// Only a lower limit applies to the height: 100 is stored as 300, 5000 stays 5000.
void TRenduImage::SetTailleDocumentPersonnaliseY(int32_t AValeur) {
  FTailleDocumentPersonnalise.setHeight(std::max(cTailleMinDocPerso, AValeur));
}

QSize TRenduImage::TaillePapierMM(TypeFormatDocument AFormat) {
  switch (AFormat) {
    case TypeFormatDocument::impA5:
      return QSize(148, 210);
    case TypeFormatDocument::impA4:
      return QSize(210, 297);
    case TypeFormatDocument::impA3:
      return QSize(297, 420);
    case TypeFormatDocument::impPersonnalise:
      break;
  }
  // A custom format has no paper size: the result is Qt's invalid QSize (-1 by -1).
  // TailleDocumentPixel and TailleDocumentMM deal with the custom format before calling this
  // method.
  return QSize();
}

// The custom size is held in pixels whatever UniteDocumentPersonnalise says; that unit is not
// consulted in any size computation of this class.
QSize TRenduImage::TailleDocumentPixel() const {
  if (FFormatDocument == TypeFormatDocument::impPersonnalise) return FTailleDocumentPersonnalise;
  const QSize papier = TaillePapierMM(FFormatDocument);
  const TConvertisseurUnitesImp& c = ConvertisseurCourant();
  return QSize(c.MillimetresEnPixelsEcranX(papier.width()), c.MillimetresEnPixelsEcranY(papier.height()));
}

QSize TRenduImage::TailleDocumentPersonnaliseMM() const {
  const TConvertisseurUnitesImp& c = ConvertisseurCourant();
  // The multiplication by 10 comes before the rounding, which keeps the tenth of a millimetre:
  // 270.93 mm gives 2709, where rounding first would give 2710.
  return QSize(ArrondiPair(double(c.PixelsEcranXEnMillimetres(FTailleDocumentPersonnalise.width()) * 10)),
               ArrondiPair(double(c.PixelsEcranYEnMillimetres(FTailleDocumentPersonnalise.height()) * 10)));
}

QSize TRenduImage::TailleDocumentMM() const {
  if (FFormatDocument == TypeFormatDocument::impPersonnalise) return TailleDocumentPersonnaliseMM();
  // Brings whole millimetres to the tenths used for custom sizes: A4, 210 by 297, gives 2100 by
  // 2970.
  return TaillePapierMM(FFormatDocument) * 10;
}

void TRenduImage::Assign(const TRenduImage& ASource) {
  FFormatDocument = ASource.FFormatDocument;
  FTailleDocumentPersonnalise = ASource.FTailleDocumentPersonnalise;
  FUniteDocumentPersonnalise = ASource.FUniteDocumentPersonnalise;
}

TOptionsCible::TOptionsCible() = default;

// The alert settings and the unprintable strips are not read or written; they reach another object
// only through Assign.
void TOptionsCible::LireProps(const TProprietes& AProps) {
  LireCleOptions(AProps, QStringLiteral("UnDocumentParRessource"), FUnDocumentParRessource);
}

void TOptionsCible::EcrireProps(TProprietes& AProps) const {
  AProps.Ajouter(QStringLiteral("UnDocumentParRessource"), FUnDocumentParRessource);
}

// End of the Assign chain, reached whatever the two classes are, so these fields are copied even
// between a printer target and a PDF target.
void TOptionsCible::Assign(const TOptionsCible& ASource) {
  FMargesNonImprimable.Assign(ASource.FMargesNonImprimable);
  FUnDocumentParRessource = ASource.FUnDocumentParRessource;
  FDeclencherAlerteCible = ASource.FDeclencherAlerteCible;
  FLimiteAlerteCible = ASource.FLimiteAlerteCible;
}

// Not a pure question: it may change the selected printer. CalculerMargesNonImprimable relies on
// this, calling it before it asks for the physical offset.
bool TOptionsCible::ImprimanteParDefautExiste() {
  IImprimantesImpression* imprimantes = ImprimantesImpression();
  // Null means that no printer service is installed, which counts as no printer.
  if (!imprimantes) return false;
  try {
    const int nombre = imprimantes->NombreImprimantes();
    // The printers are numbered from 0: a number from the count on is past the list.
    if (imprimantes->ImprimanteChoisie() >= nombre) imprimantes->ChoisirImprimanteParDefaut();
    return nombre > 0;
  } catch (const Exception&) {
    return false;  // printers that cannot be asked are none
  }
}

// The strips describe the printer selected at construction. They do not follow a later change of
// printer; CalculerMargesNonImprimable has to be called again for that.
TOptionsCibleImprimante::TOptionsCibleImprimante() { CalculerMargesNonImprimable(); }

void TOptionsCibleImprimante::CalculerMargesNonImprimable() {
  TMarges& marges = MargesNonImprimable();
  marges.SetUnite(TypeUniteImp::impCentimetre);
  // All entries are cleared before the first early return, so no printer, or one that fails to
  // answer, leaves 0 and not the strips of an earlier printer.
  for (int i = 0; i < 4; ++i) marges.SetValeur(i, 0);
  IImprimantesImpression* imprimantes = ImprimantesImpression();
  if (!imprimantes || !ImprimanteParDefautExiste()) return;
  QPoint decalage;
  try {
    decalage = imprimantes->DecalagePhysique();
  } catch (const Exception&) {
    return;  // no strips known: none
  }
  // In its own resolution (tenths of a millimetre), rounded up, then centimetres.
  const TConvertisseurUnitesImp imprimante(TypeGenreHandleConvertisseur::ghcImprimante);
  // With the converter giving tenths of a millimetre, 42.3 is rounded up to 43 and becomes 0.43
  // cm. Rounding up keeps the strip from being narrower than the offset measured.
  const Extended gauche = std::ceil(double(imprimante.PixelsEnMillimetresX(decalage.x()))) / 100;
  const Extended haut = std::ceil(double(imprimante.PixelsEnMillimetresY(decalage.y()))) / 100;
  marges.SetGauche(gauche);
  marges.SetHaut(haut);
  // Only the left and top offsets are asked of the printer; right and bottom take the same widths.
  marges.SetDroite(gauche);
  marges.SetBas(haut);
}

void TOptionsCibleImprimante::LireProps(const TProprietes& AProps) {
  TOptionsCible::LireProps(AProps);
  LireCleOptions(AProps, QStringLiteral("CopiesTriees"), FCopiesTriees);
  if (AProps.ProprieteExiste(QStringLiteral("FormatPapier"))) {
    // A paper code is a 16-bit value; another is left out.
    const auto code = int32_t(AProps.GetAvecException(QStringLiteral("FormatPapier")));
    // The test is made on 32 bits, before narrowing: 40000 is above 32767 and the cast would turn
    // it into -25536, a different code. When refused, the previous format stays.
    if (code >= std::numeric_limits<int16_t>::min() && code <= std::numeric_limits<int16_t>::max())
      FFormatPapier = int16_t(code);
  }
  LireCleOptions(AProps, QStringLiteral("NoirEtBlanc"), FNoirEtBlanc);
  LireCleOptions(AProps, QStringLiteral("LisibiliteNoirEtBlanc"), FLisibiliteNoirEtBlanc);
}

// The number of copies, the quality and the list of available papers have no key: they last as
// long as the object, or pass through Assign.
void TOptionsCibleImprimante::EcrireProps(TProprietes& AProps) const {
  TOptionsCible::EcrireProps(AProps);
  AProps.Ajouter(QStringLiteral("CopiesTriees"), FCopiesTriees);
  AProps.Ajouter(QStringLiteral("FormatPapier"), int32_t(FFormatPapier));
  AProps.Ajouter(QStringLiteral("NoirEtBlanc"), FNoirEtBlanc);
  AProps.Ajouter(QStringLiteral("LisibiliteNoirEtBlanc"), FLisibiliteNoirEtBlanc);
}

// The cast decides what can be shared. Given a PDF target as source, it yields null, the printer
// fields keep their values and only the common ones are copied by the parent.
void TOptionsCibleImprimante::Assign(const TOptionsCible& ASource) {
  if (const auto* source = dynamic_cast<const TOptionsCibleImprimante*>(&ASource)) {
    FNbCopies = source->FNbCopies;
    FFormatPapier = source->FFormatPapier;
    FCopiesTriees = source->FCopiesTriees;
    FQualite = source->FQualite;
    FFormatPapierDisponible = source->FFormatPapierDisponible;
    FNoirEtBlanc = source->FNoirEtBlanc;
    FLisibiliteNoirEtBlanc = source->FLisibiliteNoirEtBlanc;
  }
  TOptionsCible::Assign(ASource);
}

TOptionsCibleImage::TOptionsCibleImage()
    : TOptionsCibleImage(TypeFormatDocument::impPersonnalise, TypeUniteImageImp::imgPixel) {}

TOptionsCibleImage::TOptionsCibleImage(TypeFormatDocument AFormat, TypeUniteImageImp AUnite)
    : FRenduImage(AFormat, AUnite) {}

void TOptionsCibleImage::LireProps(const TProprietes& AProps) {
  TOptionsCible::LireProps(AProps);
  const TProprietes* noeud = SousArbreOptions(AProps, QStringLiteral("ImageHTML"));
  // The choice holds for all four image keys: once the node exists, image keys at the root are not
  // looked at, even if the node lacks one. The key of the parent class was already read at the
  // root. EcrireProps writes the image keys at the root, without this node.
  const TProprietes& props = noeud ? *noeud : AProps;
  // The helper needs a variable it can write to and TRenduImage exposes only a getter and a
  // setter, hence the local copy. It starts from the current format, so an absent or out-of-range
  // key sets the same value again.
  TypeFormatDocument format = FRenduImage.FormatDocument();
  LireEnumOptions(props, QStringLiteral("FormatDocument"), format);
  FRenduImage.SetFormatDocument(format);
  int32_t largeur = 0, hauteur = 0;
  // The setter is called only for a key that is present. Without this test a missing width would
  // become 0, and a missing height would become 300 through the lower limit.
  if (props.ProprieteExiste(QStringLiteral("TailleDocumentPersonnaliseX"))) {
    LireCleOptions(props, QStringLiteral("TailleDocumentPersonnaliseX"), largeur);
    FRenduImage.SetTailleDocumentPersonnaliseX(largeur);
  }
  if (props.ProprieteExiste(QStringLiteral("TailleDocumentPersonnaliseY"))) {
    LireCleOptions(props, QStringLiteral("TailleDocumentPersonnaliseY"), hauteur);
    FRenduImage.SetTailleDocumentPersonnaliseY(hauteur);
  }
  TypeUniteImageImp unite = FRenduImage.UniteDocumentPersonnalise();
  LireEnumOptions(props, QStringLiteral("UniteDocumentPersonnalise"), unite);
  FRenduImage.SetUniteDocumentPersonnalise(unite);
}

void TOptionsCibleImage::EcrireProps(TProprietes& AProps) const {
  TOptionsCible::EcrireProps(AProps);
  AjouterEnumOptions(AProps, QStringLiteral("FormatDocument"), FRenduImage.FormatDocument());
  AProps.Ajouter(QStringLiteral("TailleDocumentPersonnaliseX"),
                 int32_t(FRenduImage.TailleDocumentPersonnalise().width()));
  AProps.Ajouter(QStringLiteral("TailleDocumentPersonnaliseY"),
                 int32_t(FRenduImage.TailleDocumentPersonnalise().height()));
  AjouterEnumOptions(AProps, QStringLiteral("UniteDocumentPersonnalise"), FRenduImage.UniteDocumentPersonnalise());
}

// Copies the page format from any image-like source, so a PDF target can take that of an iCalendar
// target although neither derives from the other.
void TOptionsCibleImage::Assign(const TOptionsCible& ASource) {
  if (const auto* source = dynamic_cast<const TOptionsCibleImage*>(&ASource)) FRenduImage.Assign(source->FRenduImage);
  TOptionsCible::Assign(ASource);
}

void TOptionsCibleAvecProtectionPDF::LireProps(const TProprietes& AProps) {
  TOptionsCibleImage::LireProps(AProps);
  LireCleOptions(AProps, QStringLiteral("PDFModifiable"), FPDFModifiable);
  LireCleOptions(AProps, QStringLiteral("PDFImprimable"), FPDFImprimable);
  LireCleOptions(AProps, QStringLiteral("PDFProtegeParMdp"), FPDFProtegeParMdp);
  QString stocke;
  // An absent key keeps the current password, whereas a key holding empty text replaces it with an
  // empty one in the branch below.
  if (!AProps.ProprieteExiste(QStringLiteral("PDFMdP"))) return;
  LireCleOptions(AProps, QStringLiteral("PDFMdP"), stocke);
  if (!stocke.startsWith(cPrefixeMotDePasseChiffre)) {
    // An older tree kept it in clear: taken as it is, enciphered at the next write.
    FPDFMdp = stocke;
    return;
  }
  const QString hexa = stocke.mid(cPrefixeMotDePasseChiffre.size());
  // The prefix alone, with nothing after it, also raises here, since an empty text is not accepted
  // as hexadecimal. The three flags above have already been read and keep their new values; the
  // password keeps its old one.
  if (!EstHexadecimal(hexa)) throw Exception(ValeursChiffrees_RS_ErreurDechiffrement());
  // The conversion to Latin-1 loses nothing, the check above having let through only digits and
  // the letters A to F.
  FPDFMdp = DechiffrerValeur(QByteArray::fromHex(hexa.toLatin1()));
}

void TOptionsCibleAvecProtectionPDF::EcrireProps(TProprietes& AProps) const {
  TOptionsCibleImage::EcrireProps(AProps);
  AProps.Ajouter(QStringLiteral("PDFModifiable"), FPDFModifiable);
  AProps.Ajouter(QStringLiteral("PDFImprimable"), FPDFImprimable);
  AProps.Ajouter(QStringLiteral("PDFProtegeParMdp"), FPDFProtegeParMdp);
  QString stocke;
  // Without a password the cipher is not called, so such options can be written even when none is
  // installed. The key is still added, with empty text.
  if (!FPDFMdp.isEmpty()) {
    QByteArray bloc;
    // If this raises, the keys added so far stay in the tree and "PDFMdP" is missing: the caller
    // is left with a partly filled tree.
    ChiffrerValeur(FPDFMdp, bloc);
    stocke = cPrefixeMotDePasseChiffre + QString::fromLatin1(bloc.toHex().toUpper());
  }
  AProps.Ajouter(QStringLiteral("PDFMdP"), stocke);
}

// The permission FAutorisePDFImprimable is copied here although it has no key; a tree does not
// restore it.
void TOptionsCibleAvecProtectionPDF::Assign(const TOptionsCible& ASource) {
  if (const auto* source = dynamic_cast<const TOptionsCibleAvecProtectionPDF*>(&ASource)) {
    FPDFModifiable = source->FPDFModifiable;
    FPDFImprimable = source->FPDFImprimable;
    FPDFProtegeParMdp = source->FPDFProtegeParMdp;
    FAutorisePDFImprimable = source->FAutorisePDFImprimable;
    FPDFMdp = source->FPDFMdp;
  }
  TOptionsCibleImage::Assign(ASource);
}

TOptionsCiblePDF::TOptionsCiblePDF()
    : TOptionsCibleAvecProtectionPDF(TypeFormatDocument::impA4, TypeUniteImageImp::imgMillimetre) {}

// The folder and the request for confirmation are not stored for PDF, unlike iCalendar, which
// stores its folder.
void TOptionsCiblePDF::LireProps(const TProprietes& AProps) {
  TOptionsCibleAvecProtectionPDF::LireProps(AProps);
  LireCleOptions(AProps, QStringLiteral("OuvertureDossier"), FOuvertureDossier);
}

void TOptionsCiblePDF::EcrireProps(TProprietes& AProps) const {
  TOptionsCibleAvecProtectionPDF::EcrireProps(AProps);
  AProps.Ajouter(QStringLiteral("OuvertureDossier"), FOuvertureDossier);
}

void TOptionsCiblePDF::Assign(const TOptionsCible& ASource) {
  if (const auto* source = dynamic_cast<const TOptionsCiblePDF*>(&ASource)) {
    FRepertoire = source->FRepertoire;
    FOuvertureDossier = source->FOuvertureDossier;
    FConfirmationRepertoire = source->FConfirmationRepertoire;
  }
  TOptionsCibleAvecProtectionPDF::Assign(ASource);
}

// Derives from the image target directly, without the PDF protection, so no password key is read
// or written here.
void TOptionsCibleICAL::LireProps(const TProprietes& AProps) {
  TOptionsCibleImage::LireProps(AProps);
  LireCleOptions(AProps, QStringLiteral("AjoutDateNomFichier"), FAjoutDateNomFichier);
  LireCleOptions(AProps, QStringLiteral("GestionFuseauHoraire"), FGestionFuseauHoraire);
  LireCleOptions(AProps, QStringLiteral("OuvertureDossier"), FOuvertureDossier);
  LireCleOptions(AProps, QStringLiteral("IgnorerCalendrierVide"), FIgnorerCalendrierVide);
  LireCleOptions(AProps, QStringLiteral("NomFichierAvecUID"), FNomFichierAvecUID);
  LireCleOptions(AProps, QStringLiteral("NomFichierAvecCleUnique"), FNomFichierAvecCleUnique);
  LireCleOptions(AProps, QStringLiteral("Repertoire"), FRepertoire);
}

void TOptionsCibleICAL::EcrireProps(TProprietes& AProps) const {
  TOptionsCibleImage::EcrireProps(AProps);
  AProps.Ajouter(QStringLiteral("AjoutDateNomFichier"), FAjoutDateNomFichier);
  AProps.Ajouter(QStringLiteral("GestionFuseauHoraire"), FGestionFuseauHoraire);
  AProps.Ajouter(QStringLiteral("OuvertureDossier"), FOuvertureDossier);
  AProps.Ajouter(QStringLiteral("IgnorerCalendrierVide"), FIgnorerCalendrierVide);
  AProps.Ajouter(QStringLiteral("NomFichierAvecUID"), FNomFichierAvecUID);
  AProps.Ajouter(QStringLiteral("NomFichierAvecCleUnique"), FNomFichierAvecCleUnique);
  AProps.Ajouter(QStringLiteral("Repertoire"), FRepertoire);
}

// PDF targets also have a folder and an opening flag, but as fields of an unrelated class:
// assigning from one leaves those of this object unchanged.
void TOptionsCibleICAL::Assign(const TOptionsCible& ASource) {
  if (const auto* source = dynamic_cast<const TOptionsCibleICAL*>(&ASource)) {
    FAjoutDateNomFichier = source->FAjoutDateNomFichier;
    FRepertoire = source->FRepertoire;
    FGestionFuseauHoraire = source->FGestionFuseauHoraire;
    FOuvertureDossier = source->FOuvertureDossier;
    FConfirmationRepertoire = source->FConfirmationRepertoire;
    FIgnorerCalendrierVide = source->FIgnorerCalendrierVide;
    FNomFichierAvecUID = source->FNomFichierAvecUID;
    FNomFichierAvecCleUnique = source->FNomFichierAvecCleUnique;
  }
  TOptionsCibleImage::Assign(ASource);
}

// ---------------------------------------------------------------------------
// Reports and printables

TOptionsRapport::TOptionsRapport() = default;

// A date, page number or logo is enough by itself, and the first two are on by default. With all
// three off, the texts count only if requested and not blank: a base name of two spaces gives no
// band.
bool TOptionsRapport::EnTetePagePresente() const {
  if (FAvecDate || FAvecPage || FAvecLogo) return true;
  return (FAvecBase && !Trim(FNomBase).isEmpty()) || (FAvecEtablissement && !Trim(FEnteteGauche).isEmpty());
}

void TOptionsRapport::LireProps(const TProprietes& AProps) {
  LireEnumOptions(AProps, QStringLiteral("Orientation"), FOrientation);
  LireCleOptions(AProps, QStringLiteral("Page.AvecPied"), FAvecPied);
  // An absent key keeps the current footer lines; a key holding empty text clears them.
  if (AProps.ProprieteExiste(QStringLiteral("Page.Pied"))) {
    QString pied;
    LireCleOptions(AProps, QStringLiteral("Page.Pied"), pied);
    FPied = TexteEnLignes(pied);
  }
  LireCleOptions(AProps, QStringLiteral("Page.Entete.NomBase"), FAvecBase);
  LireCleOptions(AProps, QStringLiteral("Page.Entete.Logo"), FAvecLogo);
  if (AProps.ProprieteExiste(QStringLiteral("Page.Entete.LogoIdent"))) {
    // A pointer-sized identifier: 64 bits, or 32 in a tree of a 32-bit program.
    const TypeValeurProp valeur = AProps.GetAvecException(QStringLiteral("Page.Entete.LogoIdent"));
    // The two 32-bit kinds are widened by hand because the conversion to int64_t raises for a kind
    // that is not its own. Cardinal is handled apart from Integer so that 4294967295 stays
    // positive. EcrireProps writes 64 bits in every case.
    if (valeur.TypeProp == TypeTypeProp::tvInteger)
      FLogoIdent = valeur.VInteger;
    else if (valeur.TypeProp == TypeTypeProp::tvCardinal)
      FLogoIdent = valeur.VCardinal;
    else
      FLogoIdent = int64_t(valeur);
  }
  LireCleOptions(AProps, QStringLiteral("Page.Entete.NomEtablissement"), FAvecEtablissement);
  LireCleOptions(AProps, QStringLiteral("Page.Entete.NumPage"), FAvecPage);
  LireCleOptions(AProps, QStringLiteral("Page.Entete.Date"), FAvecDate);
  Extended marge = 0;
  // The variable is shared by the four calls, but it is stored only after a present key has just
  // filled it, so one margin cannot leak into the next.
  const auto lireMarge = [&](const QString& ACle, int AEntree) {
    if (!AProps.ProprieteExiste(ACle)) return;
    LireCleOptions(AProps, ACle, marge);
    FMargesPage.SetValeur(AEntree, marge);
  };
  // The unit has no key: the numbers are taken in whatever unit FMargesPage has at this moment,
  // centimetres by default. A caller that switched the margins to pixels would read 1 as one
  // pixel.
  lireMarge(QStringLiteral("Page.Marges.Haut"), 1);
  lireMarge(QStringLiteral("Page.Marges.Bas"), 3);
  lireMarge(QStringLiteral("Page.Marges.Gauche"), 0);
  lireMarge(QStringLiteral("Page.Marges.Droite"), 2);
  if (const TProprietes* police = SousArbreOptions(AProps, QStringLiteral("PolicePied")))
    FPolicePied.LireProps(*police);
}

// Each node is added before the dotted keys placed under it; keep that order when adding keys. The
// header's font, its texts and the job name are among the settings not written.
void TOptionsRapport::EcrireProps(TProprietes& AProps) const {
  AjouterEnumOptions(AProps, QStringLiteral("Orientation"), FOrientation);
  AProps.Ajouter(QStringLiteral("Page"), ArbreVide());
  AProps.Ajouter(QStringLiteral("Page.AvecPied"), FAvecPied);
  AProps.Ajouter(QStringLiteral("Page.Pied"), LignesEnTexte(FPied));
  AProps.Ajouter(QStringLiteral("Page.Entete"), ArbreVide());
  AProps.Ajouter(QStringLiteral("Page.Entete.NomBase"), FAvecBase);
  AProps.Ajouter(QStringLiteral("Page.Entete.Logo"), FAvecLogo);
  AProps.Ajouter(QStringLiteral("Page.Entete.LogoIdent"), FLogoIdent);
  AProps.Ajouter(QStringLiteral("Page.Entete.NomEtablissement"), FAvecEtablissement);
  AProps.Ajouter(QStringLiteral("Page.Entete.NumPage"), FAvecPage);
  AProps.Ajouter(QStringLiteral("Page.Entete.Date"), FAvecDate);
  AProps.Ajouter(QStringLiteral("Page.Marges"), ArbreVide());
  AProps.Ajouter(QStringLiteral("Page.Marges.Haut"), FMargesPage.Haut());
  AProps.Ajouter(QStringLiteral("Page.Marges.Bas"), FMargesPage.Bas());
  AProps.Ajouter(QStringLiteral("Page.Marges.Gauche"), FMargesPage.Gauche());
  AProps.Ajouter(QStringLiteral("Page.Marges.Droite"), FMargesPage.Droite());
  // The font writes its short keys, such as "Nom", into a tree of its own, so they cannot collide
  // with those of another font. Ownership then passes to AProps, and the local pointer is empty
  // after the move.
  std::unique_ptr<TProprietes> police = ArbreVide();
  FPolicePied.EcrireProps(*police);
  AProps.Ajouter(QStringLiteral("PolicePied"), std::move(police));
}

TRenduTitre::TRenduTitre()
    : FPolice(QStringLiteral("Arial"), 12, 5),
      FStylePolice{TFontStyle::fsBold},
      FMargeTitre(0.1L),
      FMargeSousTitre(0.1L) {}

// Only the title needs code, as its text comes from a function; the other defaults are set beside
// the fields in the header. The title has no key, so reading a tree does not change it.
TOptionsImprimable::TOptionsImprimable() : FTitre(ChainesImpression_RS_TitreNonPrecise()) {}

void TOptionsImprimable::LireProps(const TProprietes& AProps) {
  LireEnumOptions(AProps, QStringLiteral("GestionRenvois"), FGestionRenvois);
  if (const TProprietes* police = SousArbreOptions(AProps, QStringLiteral("Police"))) FPolice.LireProps(*police);
  LireCleOptions(AProps, QStringLiteral("EstRenvoisParBloc"), FEstRenvoisParBloc);
  // Of the title's settings only the font is persisted; its style, alignment and margins stay as
  // they are in the object.
  if (const TProprietes* police = SousArbreOptions(AProps, QStringLiteral("RenduTitre.Police")))
    FRenduTitre.Police().LireProps(*police);
  if (const TProprietes* police = SousArbreOptions(AProps, QStringLiteral("PoliceCommentaire")))
    FPoliceCommentaire.LireProps(*police);
}

void TOptionsImprimable::EcrireProps(TProprietes& AProps) const {
  AjouterEnumOptions(AProps, QStringLiteral("GestionRenvois"), FGestionRenvois);
  std::unique_ptr<TProprietes> police = ArbreVide();
  FPolice.EcrireProps(*police);
  AProps.Ajouter(QStringLiteral("Police"), std::move(police));
  AProps.Ajouter(QStringLiteral("EstRenvoisParBloc"), FEstRenvoisParBloc);
  // The node goes in before "RenduTitre.Police", which hangs under it. The three fonts each get a
  // separate tree, since they all use the same key names.
  AProps.Ajouter(QStringLiteral("RenduTitre"), ArbreVide());
  std::unique_ptr<TProprietes> titre = ArbreVide();
  FRenduTitre.Police().EcrireProps(*titre);
  AProps.Ajouter(QStringLiteral("RenduTitre.Police"), std::move(titre));
  std::unique_ptr<TProprietes> commentaire = ArbreVide();
  FPoliceCommentaire.EcrireProps(*commentaire);
  AProps.Ajouter(QStringLiteral("PoliceCommentaire"), std::move(commentaire));
}

}  // namespace ks
