// The places an archive of a planning holds, each the same object when the
// archive is built and when it is read back: the base file with its users'
// settings, the companion folders of external files (photos, letter
// templates, attached documents, internship documents, sent letters), the
// event journal, the users-base profiles.
//
// Building: each location adds its files to the zip (Initialiser, then
// AjouterALArchive), then its element to the descriptor (AjouterAuDescriptif);
// ConstructeurArchive.h says what the zip and the descriptor hold. Reading:
// ExecuteExtraction walks the location's elements of the descriptor and
// extracts, marks or simulates the entries each one names (TraiterElements),
// into the location's destination folder, under the new base's name when one
// is given, or into memory for the destination cDestinationStream.
//
// Names inside a descriptor keep the "\" of the archives every version of the
// program writes ("Lycee\PHOTO"); the zip's entries are read with "/"
// (DecompresseurLibzip.h matches either). The base's name B of the entry
// folders is the companion folder's (trimmed of blanks); the "Emplacement" of
// the base keeps the name as it is.
//
// Threads: the main thread. Ownership: a builder or an extractor owns its
// locations; a location owns its memory stream unless one was handed in.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

#include "core/objects/Objet.h"
#include "core/text/Xml.h"
#include "core/types/TypeInfo.h"

namespace ks {

class TCompresseurLibzip;
class TDecompresseurLibzip;
class TMemoryStream;
struct IGestionNetBaseUtilisateurs;
struct IJournauxEvenements;

// The annex kinds of an archive; stored as a set of 16 bits, bit n for value n.
enum class TypeFichierAnnexeArchive : uint8_t {
  FAA_Photos,
  FAA_LettresTypes,
  FAA_CourriersArchives,
  FAA_DocumentsJoints,
  FAA_InternetCategorie,
  FAA_JournalEvt,
  FAA_FichierProfils,
  FAA_QCM,
  FAA_BaseEnMemoireDirecte
};
KS_TYPE_ENUM(TypeFichierAnnexeArchive, FAA_Photos, FAA_LettresTypes, FAA_CourriersArchives, FAA_DocumentsJoints,
             FAA_InternetCategorie, FAA_JournalEvt, FAA_FichierProfils, FAA_QCM, FAA_BaseEnMemoireDirecte)
using TypeFichiersAnnexesArchives = TSet<TypeFichierAnnexeArchive, 0, 8>;
static_assert(sizeof(TypeFichiersAnnexesArchives) == 2);

// How an archive is walked when it is read.
enum class TypeParcoursExtraction : uint8_t {
  TPE_PourAnalyseCoherence,  // the descriptor only
  TPE_PourExtraction,
  TPE_PourMiseTags,    // only mark the entries of each location
  TPE_PourSimulation,  // check that every file could be written
};
KS_TYPE_ENUM(TypeParcoursExtraction, TPE_PourAnalyseCoherence, TPE_PourExtraction, TPE_PourMiseTags, TPE_PourSimulation)

// The destination that means "into memory".
inline const QString cDestinationStream = QStringLiteral("DESTINATIONSTREAM");
// The attribute of a location's element.
inline const QString cAttributEmplacement = QStringLiteral("Emplacement");

class TEmplacementAArchiver : public TObject {
  KS_CLASSE_DECLAREE(TEmplacementAArchiver, TObject)
 public:
  // No destination; the location owns its memory stream.
  TEmplacementAArchiver();
  ~TEmplacementAArchiver() override;
  TEmplacementAArchiver(const TEmplacementAArchiver&) = delete;
  TEmplacementAArchiver& operator=(const TEmplacementAArchiver&) = delete;

  // The name of the location's element in the descriptor.
  virtual QString NomElementDescriptif() const = 0;
  // What one element of the descriptor (ANoeud, whose "Emplacement" is
  // AEmplacement) names, extracted, marked or simulated.
  virtual void ExtraireElements(TDecompresseurLibzip* AUnZipper, const QString& ANomElement, const TNoeudXml& ANoeud,
                                const QString& AEmplacement) = 0;
  virtual void MarquerElements(TDecompresseurLibzip* AUnZipper, const QString& ANomElement, const TNoeudXml& ANoeud,
                               const QString& AEmplacement);
  virtual void SimulerElements(TDecompresseurLibzip* AUnZipper, const QString& ANomElement, const TNoeudXml& ANoeud,
                               const QString& AEmplacement) = 0;
  // The name without its extension has every AAncienNom replaced by
  // ANouveauNom, letter case ignored; the extension is put back.
  virtual void AdapterNomFichier(QString& ANomFichier, const QString& AAncienNom, const QString& ANouveauNom);
  // After a walk; nothing here.
  virtual void ApresParcours(TypeParcoursExtraction ATypeParcours, const TNoeudXml& AElement);
  // Building: prepares the compressor, then adds the location's files.
  virtual void Initialiser(TCompresseurLibzip* ACompresseur) = 0;
  virtual void AjouterALArchive(TCompresseurLibzip* ACompresseur) = 0;
  // The location's element, appended to AParent; null when it writes none.
  virtual TNoeudXml AjouterAuDescriptif(TNoeudXml AParent);

  // The walk of this location over the descriptor whose root is ANoeudRacine.
  void ExecuteExtraction(TDecompresseurLibzip* AUnZipper, const TNoeudXml& ANoeudRacine,
                         TypeParcoursExtraction ATypeParcoursExtraction);

  const QString& DestinationExtraction() const { return FDestinationExtraction; }
  void SetDestinationExtraction(const QString& ARepertoire) { FDestinationExtraction = ARepertoire; }
  // The stream of the entry extracted into memory; nil before any.
  TMemoryStream* StreamExtrait() const { return FStreamExtrait; }
  // Hands in a stream the location fills without owning it.
  void SetStreamExtrait(TMemoryStream* AFlux);
  // The name of the entry last extracted into memory (empty for a folder destination).
  const QString& NomFichierExtrait() const { return FNomFichierExtrait; }

 protected:
  // Extracts (marks, simulates) the entries named APrefixe followed by one
  // of AMasques (see the header).
  void TraiterElements(TDecompresseurLibzip* AUnZipper, const QString& APrefixe, const QStringList& AMasques,
                       TypeParcoursExtraction ATypeParcours, const QString& AAncienNom, const QString& ANouveauNom);
  bool ExtractionEnMemoire() const { return FDestinationExtraction == cDestinationStream; }

  QString FDestinationExtraction;
  QString FNomFichierExtrait;

 private:
  // The walk under way (ExecuteExtraction), for TraiterElements.
  TypeParcoursExtraction FParcours = TypeParcoursExtraction::TPE_PourAnalyseCoherence;
  std::unique_ptr<TMemoryStream> FStreamPropre;
  TMemoryStream* FStreamExtrait = nullptr;
};

// The base file and the files of its users' folder.
class TEmplacementAArchiver_Base : public TEmplacementAArchiver {
  KS_CLASSE_DECLAREE(TEmplacementAArchiver_Base, TEmplacementAArchiver)
 public:
  // Archiving the base file ANomBase (its users' files with AAvecFichiersUtilisateurs).
  TEmplacementAArchiver_Base(const QString& ANomBase, const QStringList& AExtensionsIgnorees,
                             bool AAvecFichiersUtilisateurs);
  // Extraction under the stored name.
  static std::unique_ptr<TEmplacementAArchiver_Base> CreateForExtraction();
  // Extraction under the name ANouveauNomBase (without folder nor extension).
  static std::unique_ptr<TEmplacementAArchiver_Base> CreateForExtractionAvecInfos(const QString& ANouveauNomBase);

  QString NomElementDescriptif() const override;
  void ExtraireElements(TDecompresseurLibzip* AUnZipper, const QString& ANomElement, const TNoeudXml& ANoeud,
                        const QString& AEmplacement) override;
  void SimulerElements(TDecompresseurLibzip* AUnZipper, const QString& ANomElement, const TNoeudXml& ANoeud,
                       const QString& AEmplacement) override;
  void Initialiser(TCompresseurLibzip* ACompresseur) override;
  // The open base of the current planning's slot when it is this file
  // (written first, then added from its open file), else the file by name;
  // with the users' files. Raises EExceptionNet when a file is not added.
  void AjouterALArchive(TCompresseurLibzip* ACompresseur) override;
  TNoeudXml AjouterAuDescriptif(TNoeudXml AParent) override;

  const QString& NomBase() const { return FNomBase; }
  const QStringList& ExtensionsIgnorees() const { return FExtensionsIgnorees; }

 private:
  TEmplacementAArchiver_Base() = default;
  void Traiter(TDecompresseurLibzip* AUnZipper, const QString& AEmplacement, TypeParcoursExtraction ATypeParcours);

  QString FNomBase;
  QString FNouveauNomBase;
  QStringList FExtensionsIgnorees;
  bool FAvecFichiersUtilisateurs = false;
};

// A companion folder of external files of one kind (its sub-folder from the
// product's configuration, model/base/ConfigurationFichierExterneKS.h).
class TEmplacementAArchiver_FichierAssocie : public TEmplacementAArchiver {
  KS_CLASSE_DECLAREE(TEmplacementAArchiver_FichierAssocie, TEmplacementAArchiver)
 public:
  // The kind whose sub-folder this location holds.
  virtual uint32_t GenreFichier() const = 0;

  void ExtraireElements(TDecompresseurLibzip* AUnZipper, const QString& ANomElement, const TNoeudXml& ANoeud,
                        const QString& AEmplacement) override;
  void MarquerElements(TDecompresseurLibzip* AUnZipper, const QString& ANomElement, const TNoeudXml& ANoeud,
                       const QString& AEmplacement) override;
  void SimulerElements(TDecompresseurLibzip* AUnZipper, const QString& ANomElement, const TNoeudXml& ANoeud,
                       const QString& AEmplacement) override;
  void Initialiser(TCompresseurLibzip* ACompresseur) override;
  // Every file below the kind's folder, when it exists.
  void AjouterALArchive(TCompresseurLibzip* ACompresseur) override;
  // Only when a file was added.
  TNoeudXml AjouterAuDescriptif(TNoeudXml AParent) override;

  bool ElementsDansArchive() const { return FElementsDansArchive; }
  // "B\kind folder".
  const QString& RepertoireFichierDansZip() const { return FRepertoireFichierDansZip; }

 protected:
  // Archiving the folder of the base ANomBase; extraction (AExtraction) where
  // ANomBase is the destination folder followed by the new base name.
  void Preparer(const QString& ANomBase, bool AExtraction);

 private:
  // The old base name of an element's "Emplacement".
  QString AncienNomBase(const QString& AEmplacement) const;

  QString FRacineFichierAssocie;
  bool FElementsDansArchive = false;
  QString FNouveauNomBase;
  QString FNomRepertoireSpecifique;
  QString FRepertoireFichierDansZip;
};

// The makers of a kind T of companion folder, each kind deriving from it
// (its class's parent stays TEmplacementAArchiver_FichierAssocie). Create
// archives the folder of the base ANomBase; CreateForExtraction extracts to
// ANomBase = destination folder, "/", new name.
template <class T>
class TEmplacementAArchiver_FichierAssocieDe : public TEmplacementAArchiver_FichierAssocie {
 public:
  static std::unique_ptr<T> Create(const QString& ANomBase) { return Creer(ANomBase, false); }
  static std::unique_ptr<T> CreateForExtraction(const QString& ANomBase) { return Creer(ANomBase, true); }

 private:
  static std::unique_ptr<T> Creer(const QString& ANomBase, bool AExtraction) {
    auto emplacement = std::make_unique<T>();
    emplacement->Preparer(ANomBase, AExtraction);
    return emplacement;
  }
};

// The five kinds.

// The photos ("Photos").
class TEmplacementAArchiver_Photos : public TEmplacementAArchiver_FichierAssocieDe<TEmplacementAArchiver_Photos> {
  KS_CLASSE_DECLAREE(TEmplacementAArchiver_Photos, TEmplacementAArchiver_FichierAssocieDe<TEmplacementAArchiver_Photos>)
 public:
  QString NomElementDescriptif() const override;
  uint32_t GenreFichier() const override;
};

// The letter templates ("Courriers").
class TEmplacementAArchiver_Courriers : public TEmplacementAArchiver_FichierAssocieDe<TEmplacementAArchiver_Courriers> {
  KS_CLASSE_DECLAREE(TEmplacementAArchiver_Courriers, TEmplacementAArchiver_FichierAssocieDe<TEmplacementAArchiver_Courriers>)
 public:
  QString NomElementDescriptif() const override;
  uint32_t GenreFichier() const override;
};

// The attached documents ("DocJoints").
class TEmplacementAArchiver_DocJoints : public TEmplacementAArchiver_FichierAssocieDe<TEmplacementAArchiver_DocJoints> {
  KS_CLASSE_DECLAREE(TEmplacementAArchiver_DocJoints, TEmplacementAArchiver_FichierAssocieDe<TEmplacementAArchiver_DocJoints>)
 public:
  QString NomElementDescriptif() const override;
  uint32_t GenreFichier() const override;
};

// The internship documents ("DocJointStage").
class TEmplacementAArchiver_DocStage : public TEmplacementAArchiver_FichierAssocieDe<TEmplacementAArchiver_DocStage> {
  KS_CLASSE_DECLAREE(TEmplacementAArchiver_DocStage, TEmplacementAArchiver_FichierAssocieDe<TEmplacementAArchiver_DocStage>)
 public:
  QString NomElementDescriptif() const override;
  uint32_t GenreFichier() const override;
};

// The sent letters ("Archives").
class TEmplacementAArchiver_Archives : public TEmplacementAArchiver_FichierAssocieDe<TEmplacementAArchiver_Archives> {
  KS_CLASSE_DECLAREE(TEmplacementAArchiver_Archives, TEmplacementAArchiver_FichierAssocieDe<TEmplacementAArchiver_Archives>)
 public:
  QString NomElementDescriptif() const override;
  uint32_t GenreFichier() const override;
};

// The application's event journal (its first journal's file).
class TEmplacementAArchiver_JournalEvenement : public TEmplacementAArchiver {
  KS_CLASSE_DECLAREE(TEmplacementAArchiver_JournalEvenement, TEmplacementAArchiver)
 public:
  // AJournaux: the journals (nil: the extension dictionary's).
  explicit TEmplacementAArchiver_JournalEvenement(IJournauxEvenements* AJournaux = nullptr);
  ~TEmplacementAArchiver_JournalEvenement() override;

  QString NomElementDescriptif() const override;
  void ExtraireElements(TDecompresseurLibzip* AUnZipper, const QString& ANomElement, const TNoeudXml& ANoeud,
                        const QString& AEmplacement) override;
  void SimulerElements(TDecompresseurLibzip* AUnZipper, const QString& ANomElement, const TNoeudXml& ANoeud,
                       const QString& AEmplacement) override;
  void Initialiser(TCompresseurLibzip* ACompresseur) override;
  // The journal's file, from the journal's own stream, under its bare name.
  void AjouterALArchive(TCompresseurLibzip* ACompresseur) override;
  TNoeudXml AjouterAuDescriptif(TNoeudXml AParent) override;

 private:
  Ptr<IJournauxEvenements> FJournaux;
  QString FRepertoireJournalEvenement;
  QString FNomJournal;
  bool FElementsDansArchive = false;
};

// The users-base profiles (full archives): the users base written into
// memory, under its file's name or "BaseUtilisateurs.profils".
class TEmplacementAArchiver_Profils : public TEmplacementAArchiver {
  KS_CLASSE_DECLAREE(TEmplacementAArchiver_Profils, TEmplacementAArchiver)
 public:
  // AGestion: the users-base manager (nil: the extension dictionary's).
  explicit TEmplacementAArchiver_Profils(IGestionNetBaseUtilisateurs* AGestion = nullptr);
  // Extraction into memory.
  static std::unique_ptr<TEmplacementAArchiver_Profils> CreateForExtraction();
  ~TEmplacementAArchiver_Profils() override;

  QString NomElementDescriptif() const override;
  void ExtraireElements(TDecompresseurLibzip* AUnZipper, const QString& ANomElement, const TNoeudXml& ANoeud,
                        const QString& AEmplacement) override;
  void SimulerElements(TDecompresseurLibzip* AUnZipper, const QString& ANomElement, const TNoeudXml& ANoeud,
                       const QString& AEmplacement) override;
  void Initialiser(TCompresseurLibzip* ACompresseur) override;
  void AjouterALArchive(TCompresseurLibzip* ACompresseur) override;
  TNoeudXml AjouterAuDescriptif(TNoeudXml AParent) override;

 private:
  Ptr<IGestionNetBaseUtilisateurs> FGestion;
  QString FNomEntree;
  bool FElementsDansArchive = false;
};

}  // namespace ks
