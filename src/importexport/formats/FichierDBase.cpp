/*
 * Builds DBF files: a header with one 32-byte descriptor per field, records of fixed width, and an
 * end mark. The file object owns one record buffer; each field object writes its value into that
 * buffer at its own offset, padded with blanks or cut to its width. Fields must all be added
 * before the header is written; then each record is blanked, filled and written, and the closing
 * step goes back to the start of the stream to store the record count. TExportDBase runs this on a
 * memory stream that it hands over at the end, while TCibleExportDBase runs it on the caller's
 * stream, with column widths taken from the mapping.
 */
#include "importexport/formats/FichierDBase.h"

#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/system/Stream.h"
#include "core/text/PageCodeAnsi.h"
#include "core/text/RoutinesTexte.h"
#include "importexport/engine/CiblesExportTxt.h"

namespace ks {

KS_CHAINE_RESSOURCE(FichierDBase, GenreDate, "Date")
KS_CHAINE_RESSOURCE(FichierDBase, GenreBool, "Boolean")
KS_CHAINE_RESSOURCE(FichierDBase, GenreMemo, "Mémo")
KS_CHAINE_RESSOURCE(FichierDBase, GenreChaine, "Chaîne de Caractère")
KS_CHAINE_RESSOURCE(FichierDBase, GenreNum, "Numérique")
KS_CHAINE_RESSOURCE(FichierDBase, ColonneNom, "Nom")
KS_CHAINE_RESSOURCE(FichierDBase, ColonneGenre, "Genre")
KS_CHAINE_RESSOURCE(FichierDBase, ColonneDescription, "Description")
KS_CHAINE_RESSOURCE(FichierDBase, TropDeChamps, "Le fichier DBF \"%s\" ne peut pas avoir plus de %d champs")
KS_CHAINE_RESSOURCE(FichierDBase, EnregistrementTropLong,
                    "Le champ \"%s\" rendrait les enregistrements du fichier DBF \"%s\" plus longs que %d octets")
KS_CHAINE_RESSOURCE(FichierDBase, ColonneSansLongueur, "La colonne \"%s\" n'a pas de longueur pour le fichier DBF")
KS_CHAINE_RESSOURCE(FichierDBase, ExportTermine, "Le fichier DBF \"%s\" est déjà terminé")

namespace {

constexpr int32_t LongueurEnteteFixe = 32;
// The header length is stored in 16 bits and counts 32 fixed bytes, 32 per field and 2 closing
// bytes: (65535 - 34) / 32 gives 2046.
constexpr int32_t NbChampsMax = (0xFFFF - LongueurEnteteFixe - 2) / 32;  // 2046
// The record length is a 16-bit value too, and it includes the byte in front of the first field.
constexpr int32_t LongueurEnregistrementMax = 0xFFFF;

// Low byte first, whatever the machine: 66 is written as 0x42, 0x00.
void EcrireU16(uint8_t* AOctets, uint32_t AValeur) {
  AOctets[0] = uint8_t(AValeur);
  AOctets[1] = uint8_t(AValeur >> 8);
}
void EcrireU32(uint8_t* AOctets, uint32_t AValeur) {
  for (int i = 0; i < 4; ++i) AOctets[i] = uint8_t(AValeur >> (8 * i));
}
// Each byte is widened to an unsigned type before the shift; a byte of 128 or more shifted by 24
// as an int would overflow.
uint32_t LireU32(const uint8_t* AOctets) {
  return uint32_t(AOctets[0]) | uint32_t(AOctets[1]) << 8 | uint32_t(AOctets[2]) << 16 | uint32_t(AOctets[3]) << 24;
}
uint32_t LireU16(const uint8_t* AOctets) { return uint32_t(AOctets[0]) | uint32_t(AOctets[1]) << 8; }

// Turns a short write into an exception, so that a truncated file cannot pass for a complete one.
void EcrireTout(TStream& AStream, const void* AOctets, int32_t ATaille) {
  if (AStream.Write(AOctets, ATaille) != ATaille) throw EWriteError(Exception_RS_ErreurEcritureFlux());
}

// The characters a single-byte page holds as one byte each, looked up
// without allocating: a value is converted through them when every one of
// its characters is there, else through the core's converter (which gives
// nearest forms).
class TTablePage {
 public:
  explicit TTablePage(bool APage850) : FPage850(APage850) {
    // -1 marks a character that has no byte of its own.
    FAscii.fill(-1);
    for (int32_t b = 0; b < 256; ++b) {
      const QByteArray octet(1, char(b));
      const QString c = FPage850 ? PageCodeEnChaine(octet, TypePageCode::pcOem850) : AnsiEnChaine(octet);
      // Skips bytes that the page leaves undefined or does not decode to exactly one UTF-16 unit.
      if (c.size() != 1 || c[0] == QChar::ReplacementCharacter) continue;
      // Keeps a byte only if its character converts back to it. The table thus agrees with
      // Convertir, and two bytes that decode alike cannot both be entered.
      if (Convertir(c) != octet) continue;
      const char16_t u = c[0].unicode();
      if (u < 128)
        FAscii[u] = int16_t(b);
      else
        FAutres.push_back({u, uint8_t(b)});
    }
    // Octet searches this list by bisection, which needs it sorted by character.
    std::sort(FAutres.begin(), FAutres.end(), [](const auto& A, const auto& B) { return A.first < B.first; });
  }

  // The byte of AChar; -1 when it has none of its own.
  int32_t Octet(QChar AChar) const {
    const char16_t u = AChar.unicode();
    if (u < 128) return FAscii[u];
    const auto it = std::lower_bound(FAutres.begin(), FAutres.end(), u,
                                     [](const auto& A, char16_t B) { return A.first < B; });
    return it != FAutres.end() && it->first == u ? it->second : -1;
  }

  QByteArray Convertir(const QString& ATexte) const {
    return FPage850 ? ChaineEnPageCode(ATexte, TypePageCode::pcOem850) : ChaineEnAnsi(ATexte);
  }

 private:
  bool FPage850;
  // Indexed directly by the character; 16 bits leave room for -1 beside the byte values 0 to 255.
  std::array<int16_t, 128> FAscii;
  std::vector<std::pair<char16_t, uint8_t>> FAutres;
};

// Both tables are built on the first call, whichever page is asked for, and are shared from then
// on. The initialisation of local statics is thread-safe, and the tables are only read afterwards.
const TTablePage& Page(bool APage850) {
  static const TTablePage page850(true);
  static const TTablePage ansi(false);
  return APage850 ? page850 : ansi;
}

// ATexte fitted to ALongueur characters (blanks on the right, then cut) and
// converted into exactly ALongueur bytes at AOctets.
int32_t ConvertirAjuste(const QChar* ATexte, int32_t ALongueurTexte, bool APage850, uint8_t* AOctets,
                        int32_t ALongueur) {
  const TTablePage& page = Page(APage850);
  // The cut is made on characters, before the conversion, so text beyond the field's width is not
  // examined.
  const int32_t n = std::min(ALongueurTexte, ALongueur);
  bool direct = true;
  for (int32_t i = 0; i < n && direct; ++i) {
    // The loop writes as it goes. If a later character has no byte, what was already written does
    // not matter: the slow path fills all ALongueur bytes again.
    const int32_t b = page.Octet(ATexte[i]);
    if (b < 0)
      direct = false;
    else
      AOctets[i] = uint8_t(b);
  }
  if (direct) {
    std::memset(AOctets + n, ' ', std::size_t(ALongueur - n));
    return ALongueur;
  }
  const QByteArray octets = page.Convertir(QString(ATexte, n));
  // The converter may return more or fewer bytes than there were characters, so the length is
  // checked a second time, now in bytes.
  const int32_t copies = std::min(int32_t(octets.size()), ALongueur);
  std::memcpy(AOctets, octets.constData(), std::size_t(copies));
  std::memset(AOctets + copies, ' ', std::size_t(ALongueur - copies));
  return ALongueur;
}

}  // namespace

// ---------------------------------------------------------------------------

int32_t TEncodageDBase::CharToBytes(const QChar* ACaracteres, int32_t ANbCaracteres, uint8_t* AOctets,
                                    int32_t ANbOctets) const {
  const QByteArray octets = ChaineEnPageCode(QString(ACaracteres, ANbCaracteres), TypePageCode::pcOem850);
  // Text that does not fit is cut without an error; the return value is the number of bytes
  // written.
  const int32_t n = std::min(int32_t(octets.size()), ANbOctets);
  // A negative capacity must become 0 here, since converted to size_t it would be a huge length.
  std::memcpy(AOctets, octets.constData(), std::size_t(std::max(0, n)));
  return std::max(0, n);
}

int32_t TEncodageDBase::BytesToChars(const uint8_t* AOctets, int32_t ANbOctets, QChar* ACaracteres,
                                     int32_t ANbCaracteres) const {
  const QString texte = PageCodeEnChaine(
      QByteArray(reinterpret_cast<const char*>(AOctets), std::max(0, ANbOctets)), TypePageCode::pcOem850);
  // Cut to the capacity in the same way, this time counted in characters.
  const int32_t n = std::min(int32_t(texte.size()), ANbCaracteres);
  std::copy_n(texte.constData(), std::max(0, n), ACaracteres);
  return std::max(0, n);
}

// ---------------------------------------------------------------------------

TInfoChampDBase::TInfoChampDBase(const TDescripteur& ADescripteur, int32_t AOffset)
    : FDescripteur(ADescripteur), FOffset(AOffset) {
  // A field read from a descriptor is attached to no file, so its writing methods do nothing.
  const auto* nom = reinterpret_cast<const char*>(FDescripteur.data());
  // The name stops at the first zero byte, or after 10 bytes when there is none.
  FNom = AnsiEnChaine(nom, int32_t(strnlen(nom, 10)));
  FLongueur = FDescripteur[16];
  FDecimales = FDescripteur[17];
}

// The form used for writing: it fills the descriptor's name, width and decimals, and leaves the
// kind to Initialiser.
TInfoChampDBase::TInfoChampDBase(TFichierDBase_* AFichier, const QString& ANom, int32_t ALongueur,
                                 int32_t ADecimales, int32_t AOffset, const QString& ADescription)
    : FFichier(AFichier),
      FNom(ANom.left(10)),
      FDescription(ADescription),
      FOffset(AOffset),
      FLongueur(ALongueur),
      FDecimales(ADecimales) {
  // Cut a second time because the limit is in bytes: ten characters could convert to more than ten
  // bytes.
  const QByteArray nom = ChaineEnAnsi(FNom).left(10);
  std::memcpy(FDescripteur.data(), nom.constData(), std::size_t(nom.size()));
  // The width fits in one byte because AjouterChamp limits it to 255.
  FDescripteur[16] = uint8_t(FLongueur);
  FDescripteur[17] = uint8_t(FDecimales);
}

// Completes the descriptor with the kind's letter at byte 11. Byte 17, the decimals, is kept for
// numeric fields and set to 0 for the others.
void TInfoChampDBase::Initialiser(int32_t AGenre) {
  FDescripteur[11] = uint8_t(LettreGenre(AGenre));
  if (AGenre != 4) FDescripteur[17] = 0;
}

// The kind is an index into the letters: 0 gives D, 3 gives C, 4 gives N. A kind outside 0 to 4 is
// treated as text.
char TInfoChampDBase::LettreGenre(int32_t AGenre) {
  static constexpr char lettres[] = {'D', 'L', 'M', 'C', 'N'};
  return AGenre >= 0 && AGenre < 5 ? lettres[AGenre] : 'C';
}

void TInfoChampDBase::EcrireTexte(const QChar* ATexte, int32_t ALongueurTexte, bool AEnPageCode850) {
  if (!FFichier) return;  // a field read from a descriptor has no record
  // The buffer's address is fetched at each call, since adding a field reallocates the record.
  // Exactly FLongueur bytes are written, so the neighbouring fields are untouched.
  ConvertirAjuste(ATexte, ALongueurTexte, AEnPageCode850, FFichier->Enregistrement() + FOffset, FLongueur);
}

// For text made of ASCII characters, which need no page conversion; the padding and the cut are
// the same as in EcrireTexte.
void TInfoChampDBase::EcrireAscii(const char* ATexte, int32_t ALongueurTexte) {
  if (!FFichier) return;
  uint8_t* cible = FFichier->Enregistrement() + FOffset;
  const int32_t n = std::min(ALongueurTexte, FLongueur);
  std::memcpy(cible, ATexte, std::size_t(n));
  std::memset(cible + n, ' ', std::size_t(FLongueur - n));
}

void TChampDBaseDate::SetDate(TDateTime AValeur) {
  // Zero or a negative date means no date, and the field is filled with blanks.
  if (AValeur <= 0) return EcrireAscii("", 0);
  int32_t a, m, j;
  DecodeDate(AValeur, a, m, j);
  char texte[32];
  // 5 March 2024 gives "20240305", which needs a field of 8 characters.
  const int n = std::snprintf(texte, sizeof texte, "%04d%02d%02d", a, m, j);
  EcrireAscii(texte, n);
}

void TChampDBaseDate::SetDateHeure(TDateTime AValeur) {
  if (AValeur <= 0) return EcrireAscii("", 0);
  int32_t a, m, j, h, mn, s, ms;
  DecodeDate(AValeur, a, m, j);
  DecodeTime(AValeur, h, mn, s, ms);
  char texte[48];
  // The date, the time and the milliseconds without separators make 17 characters: 14:30:07.250 on
  // 5 March 2024 gives "20240305143007250". A field of 8 keeps just the date.
  const int n = std::snprintf(texte, sizeof texte, "%04d%02d%02d%02d%02d%02d%03d", a, m, j, h, mn, s, ms);
  EcrireAscii(texte, n);
}

void TChampDBaseBool::SetValeur(bool AValeur) { EcrireAscii(AValeur ? "T" : "F", 1); }

void TChampDBaseNum::SetValeur(double AValeur) {
  // Right-aligned: the blanks first, then the number.
  char texte[255 + 64];
  const int32_t longueur = Longueur();
  // The number is formatted at offset longueur, which leaves room in front of it for the blanks,
  // so nothing has to be moved. With width 8 and 2 decimals, 12.5 becomes "12.50": 5 characters
  // and 3 blanks, so the text starts at offset 5 of the buffer.
  const int32_t n = FloatToStrFixeDans(AValeur, 15, Decimales(), texte + longueur, 64);
  if (n >= 0) {
    const int32_t blancs = std::max(int32_t(0), longueur - n);
    std::memset(texte + longueur - blancs, ' ', std::size_t(blancs));
    return EcrireAscii(texte + longueur - blancs, blancs + n);
  }
  // Not finite, or too wide for the fixed form: the formatter's other forms.
  static const TFormatSettings reglages = [] {
    // The decimal point is fixed here so that the result does not depend on the user's regional
    // settings.
    TFormatSettings r;
    r.DecimalSeparator = u'.';
    r.ThousandSeparator = QChar();
    return r;
  }();
  const QString general = FloatToStrF(AValeur, TFloatFormat::ffFixed, 15, Decimales(), reglages);
  // Padded on the left to keep the right alignment of the usual path.
  EcrireTexte(general.size() >= longueur ? general : QString(longueur - general.size(), u' ') + general, true);
}

// ---------------------------------------------------------------------------

TFichierDBase_::TFichierDBase_(const QString& ANomFichier, bool AutoLiberation)
    : TObjetInterfacable(AutoLiberation), FEnregistrement(1, ' '), FNomFichier(ANomFichier) {
  FEntete[0] = 0x03;
  FEntete[1] = 0x5F;
  FEntete[2] = 0x04;
  FEntete[3] = 0x1C;
  // An empty table has a header of 34 bytes; each field added brings 32 more.
  EcrireU16(&FEntete[8], LongueurEnteteFixe + 2);
  // The record starts at length 1: its first byte is the deletion mark, and a blank there means
  // the record is live.
  EcrireU16(&FEntete[10], 1);
}

// The count and the two lengths are stored nowhere but in the header bytes, so what is read here
// is what gets written.
uint32_t TFichierDBase_::NombreEnregistrements() const { return LireU32(&FEntete[4]); }
int32_t TFichierDBase_::LongueurEntete() const { return int32_t(LireU16(&FEntete[8])); }
int32_t TFichierDBase_::LongueurEnregistrement() const { return int32_t(LireU16(&FEntete[10])); }

// Appends a field at the end of the record: its offset is the current record length. A first field
// of width 20 sits at offset 1 and makes the record 21 bytes long, so the next one starts at 21.
TInfoChampDBase* TFichierDBase_::AjouterChamp(const QString& ANom, int32_t AGenre, const QString& ADescription,
                                              int32_t ADecimales, int32_t ALongueur) {
  // The high bit of the kind is dropped: 0x83 counts as 3, text.
  const int32_t genre = AGenre & 0x7F;
  // The width is stored in one byte, and a field holds at least one character: 0 becomes 1 and 300
  // becomes 255.
  const int32_t longueur = std::clamp(ALongueur, int32_t(1), int32_t(255));
  const int32_t decimales = std::clamp(ADecimales, int32_t(0), int32_t(255));
  // Both limits are checked before anything changes, so a refused field leaves the table as it
  // was.
  if (NbChamps() >= NbChampsMax) throw EDBError(Format(FichierDBase_RS_TropDeChamps(), FNomFichier, NbChampsMax));
  const int32_t offset = LongueurEnregistrement();
  if (offset + longueur > LongueurEnregistrementMax)
    throw EDBError(Format(FichierDBase_RS_EnregistrementTropLong(), ANom, FNomFichier, LongueurEnregistrementMax));
  Detenu<TInfoChampDBase> champ;
  switch (genre) {
    case 0: champ = NouveauDetenu<TChampDBaseDate>(this, ANom, longueur, decimales, offset, ADescription); break;
    case 1: champ = NouveauDetenu<TChampDBaseBool>(this, ANom, longueur, decimales, offset, ADescription); break;
    case 2: champ = NouveauDetenu<TChampDBaseMemo>(this, ANom, longueur, decimales, offset, ADescription); break;
    case 4: champ = NouveauDetenu<TChampDBaseNum>(this, ANom, longueur, decimales, offset, ADescription); break;
    default: champ = NouveauDetenu<TChampDBaseChaine>(this, ANom, longueur, decimales, offset, ADescription);
  }
  // The letter comes from the object created, not from the number asked for, so an unknown kind
  // that became a text field is described as one.
  champ->Initialiser(champ->Genre());
  FChamps.push_back(std::move(champ));
  EcrireU16(&FEntete[8], uint32_t(LongueurEntete() + 32));
  EcrireU16(&FEntete[10], uint32_t(offset + longueur));
  // The record is resized and blanked: values already entered are lost and pointers into the old
  // buffer no longer hold. Fields therefore come before data.
  FEnregistrement.assign(std::size_t(offset + longueur), ' ');
  // The list owns the field; the pointer returned stays valid until Destroy clears the list.
  return FChamps.back().get();
}

void TFichierDBase_::EcrireEntete(TStream& AStream) {
  // At this point the count is normally still 0; Terminer writes this fixed part again with the
  // final number.
  EcrireTout(AStream, FEntete.data(), int32_t(FEntete.size()));
  for (const auto& champ : FChamps) EcrireTout(AStream, champ->Descripteur().data(), 32);
  EcrireTout(AStream, FTerminateur.data(), int32_t(FTerminateur.size()));
}

// Blanks the whole record, deletion mark included, so a field that is not set stays empty instead
// of keeping the previous record's value.
void TFichierDBase_::NouvelEnregistrement() { std::fill(FEnregistrement.begin(), FEnregistrement.end(), ' '); }

void TFichierDBase_::EcrireEnregistrement(TStream& AStream) {
  EcrireTout(AStream, FEnregistrement.data(), int32_t(FEnregistrement.size()));
  // Counted only once the write has succeeded, and only in memory: the stream gets the number from
  // Terminer.
  EcrireU32(&FEntete[4], NombreEnregistrements() + 1);
}

void TFichierDBase_::Terminer(TStream& AStream) {
  static constexpr uint8_t finFichier = 0x1A;
  EcrireTout(AStream, &finFichier, 1);
  // The header is rewritten at absolute position 0, so the stream must allow seeking and the table
  // must start at its beginning. The descriptors have not changed and are not written again.
  if (AStream.Seek(0, TSeekOrigin::soBeginning) != 0) throw EWriteError(Exception_RS_ErreurEcritureFlux());
  EcrireTout(AStream, FEntete.data(), int32_t(FEntete.size()));
}

void TFichierDBase_::Destroy() {
  // The fields point back to this object, so they go before the base class finishes the
  // destruction.
  FChamps.clear();
  TObjetInterfacable::Destroy();
}

// ---------------------------------------------------------------------------

TFichierDBase::TFichierDBase(const QString& ANomFichier) : TFichierDBase_(ANomFichier, true) {}

TFichierDBase::~TFichierDBase() = default;

void TFichierDBase::Commencer() {
  // A new stream replaces the one from an earlier call. The header written next describes the
  // fields known at this moment.
  FFlux = std::make_unique<TMemoryStream>();
  EcrireEntete(*FFlux);
}

// Null until Commencer has run; the object keeps ownership of the stream.
TStream* TFichierDBase::GetFlux() { return FFlux.get(); }

QString TFichierDBase::LibelleGenre(int32_t AGenre) {
  switch (AGenre) {
    case 0: return FichierDBase_RS_GenreDate();
    case 1: return FichierDBase_RS_GenreBool();
    case 2: return FichierDBase_RS_GenreMemo();
    case 4: return FichierDBase_RS_GenreNum();
    default: return FichierDBase_RS_GenreChaine();
  }
}

// Text description, one line per field under a title line. For "EXP_ELEVES.DBF" the first column
// of the title is "ELEVES"; that column is empty on the field lines.
QString TFichierDBase::GetDescription() {
  static const QString format = QStringLiteral("%s; %s; %s; %s\r\n");
  QString nom = NomFichier();
  // The last dot is used, so only the final extension goes; then everything up to and including
  // the first underscore is removed. A name without dot or underscore is kept whole.
  if (const qsizetype point = nom.lastIndexOf(u'.'); point >= 0) nom.truncate(point);
  if (const qsizetype souligne = nom.indexOf(u'_'); souligne >= 0) nom.remove(0, souligne + 1);
  QString texte = Format(format, nom, FichierDBase_RS_ColonneNom(), FichierDBase_RS_ColonneGenre(),
                         FichierDBase_RS_ColonneDescription());
  for (int32_t i = 0; i < NbChamps(); ++i)
    texte += Format(format, QString(), Champ(i)->Nom(), LibelleGenre(Champ(i)->Genre()), Champ(i)->Description());
  return texte;
}

void TFichierDBase::Destroy() {
  FFlux.reset();
  TFichierDBase_::Destroy();
}

// ---------------------------------------------------------------------------

Ptr<IExportTable> CreerExportDBase(const QString& ANomFichier) {
  return Nouveau<TExportDBase>(Nouveau<TFichierDBase>(ANomFichier));
}

TExportDBase::TExportDBase(Ptr<TFichierDBase> AFichier) : TObjetInterfacable(true), FFichier(std::move(AFichier)) {}

// Every access to the file goes through here: once Terminer has handed it over, a further call
// throws EDBError instead of using a null pointer.
TFichierDBase& TExportDBase::Fichier() {
  if (!FFichier) throw EDBError(Format(FichierDBase_RS_ExportTermine(), QString()));
  return *FFichier;
}

TFichierDBase& TExportDBase::FichierCommence() {
  TFichierDBase& fichier = Fichier();
  // The stream is started on first need, so calling Commencer is optional. From the first record
  // on the header is already written, and the fields must all have been added.
  if (!fichier.Flux()) fichier.Commencer();
  return fichier;
}

IChampExportDate* TExportDBase::AjouterChampDate(const QString& ANom, int32_t ALongueur,
                                                 const QString& ADescription) {
  // The kind passed decides the class that AjouterChamp creates, so the cast matches it; the
  // pointer returned belongs to the file.
  return dynamic_cast<TChampDBaseDate*>(Fichier().AjouterChamp(ANom, 0, ADescription, 0, ALongueur));
}

IChampExportBool* TExportDBase::AjouterChampBool(const QString& ANom, int32_t ALongueur,
                                                 const QString& ADescription) {
  return dynamic_cast<TChampDBaseBool*>(Fichier().AjouterChamp(ANom, 1, ADescription, 0, ALongueur));
}

IChampExportChaine* TExportDBase::AjouterChampChaine(const QString& ANom, int32_t ALongueur,
                                                     const QString& ADescription) {
  return dynamic_cast<TChampDBaseChaine*>(Fichier().AjouterChamp(ANom, 3, ADescription, 0, ALongueur));
}

IChampExportNum* TExportDBase::AjouterChampNum(const QString& ANom, int32_t ALongueur, int32_t ADecimales,
                                               const QString& ADescription) {
  // The only kind that passes decimals on; the others give 0.
  return dynamic_cast<TChampDBaseNum*>(Fichier().AjouterChamp(ANom, 4, ADescription, ADecimales, ALongueur));
}

void TExportDBase::Commencer() { Fichier().Commencer(); }

void TExportDBase::NouvelEnregistrement() { FichierCommence().NouvelEnregistrement(); }

void TExportDBase::EcrireEnregistrement() {
  TFichierDBase& fichier = FichierCommence();
  fichier.EcrireEnregistrement(*fichier.Flux());
}

Ptr<IFluxImportExport> TExportDBase::Terminer() {
  // A table without records is closed properly too: the header is written here if nothing has
  // started the stream yet.
  TFichierDBase& fichier = FichierCommence();
  fichier.Terminer(*fichier.Flux());
  // The caller's reference is taken before the member lets go of its own; in the other order the
  // file and its memory stream could be freed in between.
  Ptr<IFluxImportExport> flux(static_cast<IFluxImportExport*>(FFichier.get()));
  FFichier = nullptr;
  return flux;
}

void TExportDBase::Destroy() {
  FFichier = nullptr;
  TObjetInterfacable::Destroy();
}

// ---------------------------------------------------------------------------

TCibleExportDBase::TCibleExportDBase(TStream& AStream, const TOptionsFormatImportExport& AOptionsFormat)
    : FStream(&AStream), FOptionsFormat(&AOptionsFormat) {}

TCibleExportDBase::~TCibleExportDBase() = default;

// Each column is declared as text, whatever its field, which matches ExporterTuple writing the
// text form of each value.
int32_t TCibleExportDBase::GenreChampDBase(const TChampExport&) const { return 3; }

// A negative result means that the column has no known width; InitialiserCible refuses it.
int32_t TCibleExportDBase::LongueurChampDBase(const TChampImportExport& AChamp) const {
  return LongueurFixeColonne(FTableLongueur, AChamp);
}

// The table and its field list are built in local variables and moved to the members after the
// header is written, so a failure on the way leaves the members unchanged.
void TCibleExportDBase::InitialiserCible(TCorrespondanceExport& ACorresp) {
  ACorresp.InitialiserArbre(*FOptionsFormat);
  auto fichier = Nouveau<TFichierDBase>(QString());
  std::vector<TInfoChampDBase*> champs;
  champs.reserve(std::size_t(ACorresp.NbChampsExport()));
  TChampExport* champ = nullptr;
  QString nomColonne;
  ACorresp.InitialiserParcoursArbre();
  try {
    while (ACorresp.GetNextNomColonne(champ, nomColonne)) {
      // A column without field is given -1 as well, so the same test rejects it before champ is
      // dereferenced.
      const int32_t longueur = champ ? LongueurChampDBase(*champ) : -1;
      if (longueur < 0) throw EDBError(Format(FichierDBase_RS_ColonneSansLongueur(), nomColonne));
      champs.push_back(fichier->AjouterChamp(nomColonne, GenreChampDBase(*champ), QString(), 0, longueur));
    }
  } catch (...) {
    // The traversal must be closed on the error path too, before the exception goes on to the
    // caller.
    ACorresp.FinaliserParcoursArbre();
    throw;
  }
  ACorresp.FinaliserParcoursArbre();
  fichier->EcrireEntete(*FStream);
  FFichierDBase = std::move(fichier);
  FChampsDBase = std::move(champs);
}

void TCibleExportDBase::ExporterTuple(TCorrespondanceExport& ACorresp) {
  FFichierDBase->NouvelEnregistrement();
  TChampExport* champ = nullptr;
  QVariant donnee;
  std::size_t i = 0;
  ACorresp.InitialiserParcoursArbre();
  while (ACorresp.GetNextDonneeExport(*FOptionsFormat, champ, donnee)) {
    // Values are matched to fields by rank, so this traversal must give the columns in the same
    // order as the one in InitialiserCible. Values beyond the declared fields are ignored.
    if (i < FChampsDBase.size()) FChampsDBase[i]->EcrireTexte(donnee.toString(), true);
    ++i;
    // Emptied so that a value cannot carry over to the next column.
    donnee.clear();
  }
  ACorresp.FinaliserParcoursArbre();
  FFichierDBase->EcrireEnregistrement(*FStream);
}

void TCibleExportDBase::FinaliserCible() {
  // Does nothing when no table was started or when it is already closed.
  if (!FFichierDBase) return;
  // The member is emptied first: if closing throws, a second call will not try again, and the
  // table is freed on leaving the function.
  const Ptr<TFichierDBase> fichier = std::move(FFichierDBase);
  // These pointers lead to fields owned by the table, which is about to go.
  FChampsDBase.clear();
  fichier->Terminer(*FStream);
}

KS_CLASSE_DEFINIE(EDBError)
KS_CLASSE_DEFINIE(TInfoChampDBase)
KS_CLASSE_DEFINIE(TChampDBaseDate)
KS_CLASSE_DEFINIE(TChampDBaseBool)
KS_CLASSE_DEFINIE(TChampDBaseMemo)
KS_CLASSE_DEFINIE(TChampDBaseChaine)
KS_CLASSE_DEFINIE(TChampDBaseNum)
KS_CLASSE_DEFINIE(TFichierDBase_)
KS_CLASSE_DEFINIE(TFichierDBase)
KS_CLASSE_DEFINIE(TExportDBase)
KS_CLASSE_DEFINIE(TCibleExportDBase)

}  // namespace ks
