// Reading an archive of a planning back (ConstructeurArchive.h says what it
// holds): the descriptor checked and its writer's version read, then each
// extraction location takes its entries out (EmplacementsArchive.h), into a
// destination folder, under a new base name when one is given. An archive
// can also be checked only, or its extraction simulated beforehand.
//
// An archive comes from outside: the zip reader refuses it whole, before
// anything is written, when an entry could leave the destination, is a link,
// or passes a limit (DecompresseurLibzip.h). An extraction is one
// transaction: the entries wait aside and take their places only once every
// location has extracted its own; any failure leaves the destination as it
// was. A failed entry is journalled as an anomaly (category "Base").
//
// A zip without a valid descriptor (missing, not XML, or whose root is not
// "InfosArchive") is refused by the base extractor ("Ce fichier n'est pas un
// fichier archive valide."); the full-base extractor takes it out whole.
//
// Threads: the main thread. Ownership: an extractor owns its locations, and
// its zip reader unless one was handed in; not its descriptor builder.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/application/InformationApplication.h"
#include "core/objects/Objet.h"
#include "model/archives/EmplacementsArchive.h"

namespace ks {

class TDecompresseurLibzip;
class TDocumentXml;

// Makes a descriptor for zips that carry none.
class TConstructeurDescriptif : public TObject {
  KS_CLASSE_DECLAREE(TConstructeurDescriptif, TObject)
 public:
  explicit TConstructeurDescriptif(const QString& AExtBase) : FExtBase(AExtBase) {}
  // Fills ADocument (empty) from what AUnZipper holds; whether it could.
  virtual bool ConstruireDescriptif(TDecompresseurLibzip* AUnZipper, TDocumentXml* ADocument,
                                    const QString& AExtBase) = 0;
  const QString& ExtBase() const { return FExtBase; }

 private:
  QString FExtBase;
};

class TExtracteurArchive : public TObject {
  KS_CLASSE_DECLAREE(TExtracteurArchive, TObject)
 public:
  // With no zip reader, makes its own (InstancierZipperParDefaut) and hears
  // its events (entries counted, failures journalled).
  explicit TExtracteurArchive(TDecompresseurLibzip* AAbUnZipper = nullptr,
                              TConstructeurDescriptif* AConstructeurDescriptif = nullptr);
  ~TExtracteurArchive() override;
  TExtracteurArchive(const TExtracteurArchive&) = delete;
  TExtracteurArchive& operator=(const TExtracteurArchive&) = delete;

  static std::unique_ptr<TDecompresseurLibzip> InstancierZipperParDefaut();
  // Appends a location, owned from then on.
  void AjouterEmplacement(std::unique_ptr<TEmplacementAArchiver> AEmplacementAArchiver);
  // Reads the descriptor of the archive file ANomArchive and, unless
  // AnalyserCoherenceSeulement, extracts. Raises what the file system or the
  // zip reader raises (EArchiveRefusee for a refused archive), or Exception
  // for a zip without valid descriptor that this extractor does not take.
  void Extraire(const QString& ANomArchive, bool AnalyserCoherenceSeulement);
  // Checks that every file could be written, writing nothing that lasts.
  void SimulerExtraction(const QString& ANomArchive);

  // After a walk.
  bool DescriptifValide() const { return FDescriptifValide; }
  const TypeVersion& VersionLogicielEcrivain() const { return FVersionLogicielEcrivain; }
  // Entries confirmed for extraction (the descriptor apart) less those that failed.
  int32_t NombreExtraits() const { return FNombreExtraits; }
  TDocumentXml* Descriptif() const { return FDescriptif.get(); }
  TDecompresseurLibzip* UnZipper() const { return FAbUnZipper; }
  const std::vector<std::unique_ptr<TEmplacementAArchiver>>& Emplacements() const { return FListeEmplacements; }

 protected:
  // Once a valid descriptor is read; nothing here.
  virtual void DescriptifLu(const TNoeudXml& ARacine);
  // A zip without valid descriptor: refused here.
  virtual void TraiterArchiveSansDescriptif(bool ASimulation);

 private:
  void ParcourirArchive(const QString& ANomArchive, TypeParcoursExtraction ATypeParcours);
  void LireDescriptif();

  std::unique_ptr<TDecompresseurLibzip> FZipperPropre;
  TDecompresseurLibzip* FAbUnZipper;
  int32_t FNombreExtraits = 0;
  TConstructeurDescriptif* FConstructeurDescriptifAbsent;
  std::vector<std::unique_ptr<TEmplacementAArchiver>> FListeEmplacements;
  std::unique_ptr<TDocumentXml> FDescriptif;
  bool FDescriptifValide = false;
  TypeVersion FVersionLogicielEcrivain;
};

// A whole base into a destination folder: the base with its users'
// settings, then the annexes asked (photos 1, letter templates 2, attached
// and internship documents 8, sent letters 4: the bits of
// TypeFichiersAnnexesArchives), under a new name when one is given.
class TExtracteurArchiveBaseComplete : public TExtracteurArchive {
  KS_CLASSE_DECLAREE(TExtracteurArchiveBaseComplete, TExtracteurArchive)
 public:
  // ANouveauNomBase: empty keeps the archive's; otherwise a bare file name
  // (ENomFichierRefuse for any other).
  TExtracteurArchiveBaseComplete(bool ABaseChargee, const QString& ADestinationBaseExtraite,
                                 TypeFichiersAnnexesArchives AFichiersAnnexesArchives,
                                 const QString& ANouveauNomBase);

  // The file name of the base in the archive ("Lycee.kal"); empty when none.
  // After a walk of a zip without descriptor: the name it was extracted under.
  QString NomBaseExtraite();
  const QString& ExtensionBase() const { return FExtensionBase; }
  void SetExtensionBase(const QString& AExtension) { FExtensionBase = AExtension; }
  bool BaseChargee() const { return FBaseChargee; }

 protected:
  void DescriptifLu(const TNoeudXml& ARacine) override;
  // Every entry extracted (not when simulating), the old base name replaced
  // by the new one in its name, letter case ignored.
  void TraiterArchiveSansDescriptif(bool ASimulation) override;

 private:
  bool FBaseChargee;
  QString FNouveauNomBase;
  QString FExtensionBase = QStringLiteral(".kal");
  QString FDestinationBaseExtraite;
  // The base's name a walk of a zip without descriptor found (as extracted).
  QString FNomBaseSansDescriptif;
};

// The check of one file of a simulated extraction.
class TSimulateurExtraction : public TObject {
  KS_CLASSE_DECLAREE(TSimulateurExtraction, TObject)
 public:
  TSimulateurExtraction() = delete;
  // ANomFichier (relative, "/" or "\") under ARepertoireDestination: its
  // folder made with its missing parents ("Le répertoire d'extraction n'a pu
  // être créé" otherwise), a new file created, closed and deleted (an
  // existing one only opened for writing, never changed), then every folder
  // made for it removed. EArchiveRefusee for a name that would leave the
  // destination; EInOutError when the file cannot be written.
  static void SimulerExtractionFichier(const QString& ARepertoireDestination, const QString& ANomFichier);
};

}  // namespace ks
