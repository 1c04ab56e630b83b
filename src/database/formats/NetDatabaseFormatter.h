// The base-file format: the one place that states its bytes.
//
// A persisted base lives in one file. Integers are little-endian; a string
// is an Int32 byte count then the text in the encoding of the formatter
// class (EncodageFichier: UTF-8, or ANSI for planning files of the earlier
// format); "PARAM", "DATA" and "CMD" read the same in both.
//
// Version 1.4 (the one written):
//   0   2   Signature (Word): the formatter class that wrote the file
//   2   1   VersionFichier = 1
//   3   1   SousVersionFichier = 4
//   4   4   product kind (UInt32, TypeProduitQuarnSolvane)
//   8   4   writer's application kind (UInt32, TypeGenreApplicationQuarn)
//   12  4   distribution country (UInt32, TypePaysDistribution)
//   16  4   version count n (Int32)
//   20  4n  version numbers (UInt32 each, low byte significant)
//   then the base head, 48 raw bytes:
//       0  4  NombreNetDonnees (Int32): DATA blocks written
//       4  4  Flags (32 bits): the base's flag word
//       8  40 IdentifiantBase: length byte, at most 38 one-byte characters, padding
//   then "PARAM", Int32 size S, S bytes of parameters
//   then per data item, in registration order:
//       "DATA", item name (string), class name (string), Int32 size S,
//       S bytes: the item's fields for TFSTout (no meta-information name)
//   then per appended command (nothing but CMD blocks follows the first):
//       "CMD", Int32 size S, S bytes: the command's short name ("MA", "SB")
//       in place of its meta-information name, then its journal fields
// Every size counts the bytes after it up to the end of its content; it is
// written as 0 and patched once the content is written.
//
// Older heads, still read (the first 4 bytes alike):
//   1.0  256-byte product signature (short string), 4 UInt32 version numbers,
//        Int32 NombreNetDonnees (no identifier, flags 0)
//   1.1  the same, then NombreNetDonnees and the 40-byte identifier (flags 0)
//   1.2  the same, then the 48-byte base head
//   1.3  UInt32 product kind, the version (count + numbers), the base head
// Before 1.4 the writer's kind reads as 13 (GAQ_Indefini) and the country 0;
// a product signature gives the product kind by its text (case ignored):
// "ZOL" 2, "VELMARA" 3, "KALOSTRENNIUM" 4, "ApplicationCSTest" and
// "CLIENTSERVEURTEST" 6, anything else 0.
//
// A file comes from anywhere: every count and size read is checked against
// what the stream still holds before anything is allocated or skipped, and a
// forged or cut file gives the format's read error (EExceptionLectureStream).
// A CMD block cut off at the end of the file (a crash during an append) is
// not a command: CommandeSuit answers False on it, and the commands before it
// are kept (see CMDTronque).
//
// Threads: the main thread. Ownership: formatters are explicitly freed
// (NouveauDetenu); they never own the stream.
#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

#include "core/serialisation/FinLecture.h"
#include "database/formats/NetFormatter.h"

namespace ks {

class TConstructeurSquelette;
class TCustomFormatSerialisationClass;
class TSqueletteNetFichier;
struct IDecoupeurDonneesBrutes;
struct INetBaseFichier;

// The kinds of the ranges of a base file and their set (SqueletteNetFichier.h).
enum class TypeGenreElementSquelette : uint8_t;
using TypeGenresElementSquelette = TSet<TypeGenreElementSquelette, 0, 4>;

// The distribution countries; the stored UInt32 is the value.
enum class TypePaysDistribution : uint8_t { FRANCE, ITALIE, BELGIQUE, SUISSE, PAYSBAS, ALLEMAGNE, ANGLETERRE, MAROC };

// The distribution country of this program, written in the heads: FRANCE
// (the program is distributed in one country; nothing sets another).
TypePaysDistribution PaysDistributionProgramme();

// The first 4 bytes of every base file.
struct TypeEnteteNetFichier {
  uint16_t Signature = 0;
  uint8_t VersionFichier = 0;
  uint8_t SousVersionFichier = 0;
};

// The base head (48 raw bytes).
struct TypeEnteteNetBase {
  int32_t NombreNetDonnees = 0;
  uint32_t Flags = 0;
  QString IdentifiantBase;  // at most 38 characters, one byte each
};

inline constexpr int32_t TailleEnteteNetFichier = 4;
inline constexpr int32_t TailleEnteteNetBase = 48;      // heads 1.2 to 1.4
inline constexpr int32_t TailleEnteteNetBaseV10 = 4;    // head 1.0: the count alone
inline constexpr int32_t TailleEnteteNetBaseV11 = 44;   // head 1.1: the count and the identifier
inline constexpr int32_t TailleIdentifiantBase = 38;    // characters kept
inline constexpr int32_t TailleSignatureProduit = 256;  // the old heads' product signature

// The product kind of a product signature of the old heads.
uint8_t ProduitDeSignatureAncienne(const QString& ASignature);

// The skeleton operations of a format (SqueletteNetFichier.h): the readers
// of the head, of a DATA block and of a CMD block with a builder, which
// records the ranges into a skeleton instead of touching a base, and what is
// made of them.
struct INetFormatterMonoFichier : virtual IInterface {
  KS_INTERFACE(INetFormatterMonoFichier, "{2F84C1D6-7A39-4E5B-9D02-B6E13A75C8F4}")
  // The head and the PARAM section; with AConstructeur they are recorded
  // into its skeleton and the base is not touched. With AEnteteSeule, stops
  // after the head and its checks.
  virtual void LireParametresAvecConstructeur(TConstructeurSquelette* AConstructeur, bool AEnteteSeule,
                                              Ptr<IResultat>& AErreur) = 0;
  // One DATA block (the tag consumed); with AConstructeur, recorded and
  // stepped over (ANetDonnee nil).
  virtual void LireNetDonneeAvecConstructeur(TCustomNetDonnee*& ANetDonnee, TConstructeurSquelette* AConstructeur,
                                             Ptr<IResultat>& AErreur) = 0;
  // One CMD block (the tag consumed); with AConstructeur, recorded and
  // stepped over (ACommande nil).
  virtual void LireCommandeAvecConstructeur(Ptr<TCommandeModification>& ACommande,
                                            TConstructeurSquelette* AConstructeur, Ptr<IResultat>& AErreur) = 0;
  // The skeleton of the whole stream, fingerprinted by ADecoupeur (may be
  // nil); the stream's position is given back. A file that cannot be read
  // raises the format's read error.
  virtual std::unique_ptr<TSqueletteNetFichier> FabriquerSquelette(IDecoupeurDonneesBrutes* ADecoupeur) = 0;
  // Writes into ACible the sub-file of ASquelette (a skeleton of this
  // formatter's stream) that holds the ranges of the kinds AGenres (every
  // kind for the empty set) less the data items named in AExclus; the heads
  // are written in version 1.4 and the base head announces the items not
  // excluded. A short copy raises EExceptionEcritureFichier; the stream's
  // position is given back.
  virtual void EcrireDepuisSquelette(const TSqueletteNetFichier& ASquelette, IFormatter* ACible,
                                     TypeGenresElementSquelette AGenres, const QStringList& AExclus) = 0;

 protected:
  ~INetFormatterMonoFichier() = default;
};

// Class reference of the formatters of this format: adds the signature, the
// presence of the base head and the journal's field selection.
class TNetDatabaseFormatterClass : public TNetFormatterClass {
 public:
  using TNetFormatterClass::TNetFormatterClass;

  // The Word at offset 0 of the files of this class.
  uint16_t SignatureFichier() const { return FSignatureFichier(*this); }
  bool AvecEnteteNetBase() const { return FAvecEnteteNetBase(*this); }
  // The field selection of the commands (TFSFichierCommandes).
  const TCustomFormatSerialisationClass& SelectionCommandes() const { return FSelectionCommandes(*this); }

  template <class T>
  static void Lier(TNetDatabaseFormatterClass& m) {
    TNetFormatterClass::Lier<T>(m);
    m.FSignatureFichier = &T::SignatureFichier;
    m.FAvecEnteteNetBase = &T::AvecEnteteNetBase;
    m.FSelectionCommandes = &T::SelectionCommandes;
  }

 private:
  uint16_t (*FSignatureFichier)(const TNetDatabaseFormatterClass&) = nullptr;
  bool (*FAvecEnteteNetBase)(const TNetDatabaseFormatterClass&) = nullptr;
  const TCustomFormatSerialisationClass& (*FSelectionCommandes)(const TNetDatabaseFormatterClass&) = nullptr;
};

class TNetDatabaseFormatter : public TNetFormatter, public virtual INetFormatterMonoFichier, public IFinLecture {
  KS_CLASSE_META(TNetDatabaseFormatter, TNetFormatter, TNetDatabaseFormatterClass)
  KS_INTERFACES(INetFormatterMonoFichier)
 public:
  TNetDatabaseFormatter(TypeEncodageFormateur AEncodage, TStream* AFlux, IFichierNetBase* AFichier);

  // A command class's meta-information is written as its short name; a short
  // name read stands for the command class's meta-information.
  int32_t EcrireMetaInfo(IMetaInfo* AMetaInfo) override;
  int32_t LireMetaInfo(Ptr<IMetaInfo>& AMetaInfo) override;

  // The head and the PARAM section, read into the base of the file.
  void LireParametres(Ptr<IResultat>& AErreur) override { LireParametresAvecConstructeur(nullptr, false, AErreur); }
  // Consumes the "DATA" tag when a DATA block follows; otherwise the position
  // stays, and a base head announcing another count of blocks than were read
  // raises "Nombre de tables lues...".
  bool NetDonneeSuit() override;
  // One DATA block into the base's item of its name; an unknown name is
  // skipped and answered as a soft error; a second block for the same item
  // is a forged file (it would mix two tables into one), refused.
  // ANetDonnee: the item read, or nil.
  void LireNetDonnee(TCustomNetDonnee*& ANetDonnee, Ptr<IResultat>& AErreur) override {
    LireNetDonneeAvecConstructeur(ANetDonnee, nullptr, AErreur);
  }
  // Consumes the "CMD" tag when a whole CMD block follows.
  bool CommandeSuit() override;
  void LireCommande(Ptr<TCommandeModification>& ACommande, Ptr<IResultat>& AErreur) override {
    LireCommandeAvecConstructeur(ACommande, nullptr, AErreur);
  }
  void EcrireEnteteFichier(Ptr<IResultat>& AErreur) override;
  void EcrireNetDonnee(TCustomNetDonnee* ANetDonnee, Ptr<IResultat>& AErreur) override;
  // Appended at the end of the stream, wherever it stands.
  void EcrireCommande(TCommandeModification* ACommande, Ptr<IResultat>& AErreur) override;
  // From offset 0, the head alone; the position is given back. 1 when read,
  // -1 otherwise; AProduit is the class's product kind.
  int32_t LireEnteteFichier(TypeVersion& AVersion, uint8_t& AProduit) override;

  // The common reader of the head and the PARAM section; with AEnteteSeule,
  // stops after the head and its checks, leaving the base untouched.
  void LireParametresAvecConstructeur(bool AEnteteSeule, Ptr<IResultat>& AErreur) {
    LireParametresAvecConstructeur(nullptr, AEnteteSeule, AErreur);
  }
  void LireParametresAvecConstructeur(TConstructeurSquelette* AConstructeur, bool AEnteteSeule,
                                      Ptr<IResultat>& AErreur) override;
  void LireNetDonneeAvecConstructeur(TCustomNetDonnee*& ANetDonnee, TConstructeurSquelette* AConstructeur,
                                     Ptr<IResultat>& AErreur) override;
  void LireCommandeAvecConstructeur(Ptr<TCommandeModification>& ACommande, TConstructeurSquelette* AConstructeur,
                                    Ptr<IResultat>& AErreur) override;
  std::unique_ptr<TSqueletteNetFichier> FabriquerSquelette(IDecoupeurDonneesBrutes* ADecoupeur) override;
  void EcrireDepuisSquelette(const TSqueletteNetFichier& ASquelette, IFormatter* ACible,
                             TypeGenresElementSquelette AGenres, const QStringList& AExclus) override;

  // What the last head written or read held.
  const TypeEnteteNetFichier& EnteteNetFichier() const { return FEnteteNetFichier; }
  const TypeEnteteNetBase& EnteteNetBase() const { return FEnteteNetBase; }
  uint8_t ProduitLu() const { return FProduit; }
  uint8_t GenreApplicationLu() const { return FGenreApplication; }
  uint8_t PaysLu() const { return FPays; }
  const TypeVersion& VersionLue() const { return FVersion; }
  int32_t NombreNetDonneesLues() const { return FNombreNetDonneesLues; }
  // While a DATA block is read: the block's end, which bounds every count
  // the item reads (VerifierReste, the stored records); -1 otherwise.
  int64_t FinLecture() const override { return FFinNetDonnee; }
  bool VerifierReste(int64_t AOctets) override;

  // Class methods.
  static uint16_t SignatureFichier(const TNetDatabaseFormatterClass& Self) { return 0; }
  static bool AvecEnteteNetBase(const TNetDatabaseFormatterClass& Self) { return true; }
  static const TCustomFormatSerialisationClass& SelectionCommandes(const TNetDatabaseFormatterClass& Self);
  // The signature alone decides.
  static bool ReconnaitFichier(const TNetFormatterClass& Self, uint16_t AMot, const QString& AExtension,
                               IBinaryFormatter* AFormateur);

 protected:
  // The base of the file served; a file reader without one is a programming error.
  INetBaseFichier* NetBase();
  const TNetDatabaseFormatterClass& Self() const {
    return static_cast<const TNetDatabaseFormatterClass&>(ClassType());
  }

 private:
  // The heads of each version.
  void LireEnteteProduitAncien();
  void LireVersion();
  void LireEnteteNetBase(int32_t ATaille);
  // Reads a section tag without raising; the position stays when it is not ATag.
  bool SectionSuit(const QString& ATag);
  // Reads an Int32 size and checks that the stream holds it.
  int32_t LireTaille();

  TypeEnteteNetFichier FEnteteNetFichier;
  uint8_t FProduit = 0;
  TypeVersion FVersion;
  uint8_t FGenreApplication = 0;
  uint8_t FPays = 0;
  TypeEnteteNetBase FEnteteNetBase;
  int32_t FNombreNetDonneesLues = 0;
  QSet<TCustomNetDonnee*> FNetDonneesLues;  // the items a DATA block of this file was read into
  int64_t FFinNetDonnee = -1;
  // The last meta-information written and the one written for it (its short
  // name, or itself): a journal writes the same command class over and over.
  // Both are held, so that neither address can come back as another's.
  Ptr<IMetaInfo> FMetaInfoEcrite;
  Ptr<IMetaInfo> FMetaInfoEcriteSous;
};

// The users base's answer to a product kind read from its file.
struct IProduitBaseUtilisateurs : virtual IInterface {
  KS_INTERFACE(IProduitBaseUtilisateurs, "{B81F4C27-6E3A-4D95-9C02-7A5E1D8F3B64}")
  // Whether a file of product kind AProduit holds a users base of this program.
  virtual bool AccepterProduitFichier(uint8_t AProduit) = 0;

 protected:
  ~IProduitBaseUtilisateurs() = default;
};

// The users-base file (".profils"): signature 341, product PQS_BASEUTILISATEUR.
// Its head read, the base (through IProduitBaseUtilisateurs) must accept the
// file's product kind, or the file is refused.
class TNetFormatterBaseUtilisateurs : public TNetDatabaseFormatter {
  KS_CLASSE_DECLAREE(TNetFormatterBaseUtilisateurs, TNetDatabaseFormatter)
 public:
  using TNetDatabaseFormatter::TNetDatabaseFormatter;

  void LireParametres(Ptr<IResultat>& AErreur) override;

  static uint16_t SignatureFichier(const TNetDatabaseFormatterClass& Self) { return 341; }
  static uint8_t ProduitFormatter(const TNetFormatterClass& Self);
};

// The users base's list: TNetFormatterBaseUtilisateurs writes and reads alone.
class TListeNetFormatterClassBaseUtilisateurs : public TListeNetFormatterClass {
  KS_CLASSE_DECLAREE(TListeNetFormatterClassBaseUtilisateurs, TListeNetFormatterClass)
 protected:
  void Remplir(const TNetFormatterClass*& AClasseCourante, std::vector<const TNetFormatterClass*>& AClasses) override;
};

}  // namespace ks
