// The archive of a planning: one zip holding the base file, its users'
// settings, the companion folders of its external files, the event journal
// and, in a full archive, the users-base profiles, with a descriptor that
// says what it holds, written last.
//
// The zip (with B the base's name without folder nor extension, trimmed):
//   Lycee.kal                     the base file under its own name
//   B/UTILISATEURS/...            the users' settings (not recursive)
//   B/PHOTO/..., B/LettreType/..., B/DocJoint/..., B/DocStage/..., B/LettreExp/...
//                                 the kinds' folders, recursively (the folder
//                                 names are the translatable texts of
//                                 ConfigurationFichierExterneKS.h)
//   Journal.log                   the event journal under its bare name
//   BaseUtilisateurs.profils      the profiles (or the users base's file name)
//   ContenuArchive.xml            the descriptor, last, without folder
// Entries are deflated at level 1 (the photos, most of the bytes, do not
// shrink further); their dates are the files'.
//
// The descriptor "ContenuArchive.xml" (UTF-8, declaration version "1.0" and
// encoding "utf-8", each level indented by four blanks, one element a line):
//   <?xml version="1.0" encoding="utf-8"?>
//   <InfosArchive>
//       <VersionLogicielEcrivain>
//           <TypeVersion>
//               <Numero>13</Numero>
//               ...                       one per number of the writer's version
//           </TypeVersion>
//       </VersionLogicielEcrivain>
//       <Base Emplacement="Lycee"/>       always; the name as it is (not trimmed)
//       <Photos Emplacement="Lycee\PHOTO"/>
//   </InfosArchive>
// then one element per location that put something in the zip, in the
// builder's order: "Base", "Photos", "Courriers" (letter templates),
// "DocJoints", "DocJointStage", "Archives" (sent letters), "JournalEvenement",
// "Profils"; "Emplacement" names the entries' folder with "\" (or the entry
// itself for the journal and the profiles).
//
// What survives a crash: an archive file reaches the disk whole at the end of
// LancerConstruction (written beside, renamed over the target, then forced to
// the disk with its folder); before that, the target keeps what it held.
// A construction that fails leaves the target as it was.
//
// Threads: the main thread. Ownership: the builder owns its zip writer, its
// descriptor and its locations. A builder is run once.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/objects/Objet.h"
#include "model/archives/EmplacementsArchive.h"

namespace ks {

class TBaseXiKS;
class TCompresseurLibzip;
class TDocumentXml;
class TStream;
struct IGestionNetBaseUtilisateurs;
struct IProgression;

inline const QString cNomDescriptifArchive = QStringLiteral("ContenuArchive.xml");
inline const QString cRacineDescriptifArchive = QStringLiteral("InfosArchive");
inline const QString cElementVersionEcrivain = QStringLiteral("VersionLogicielEcrivain");

// The bytes of a descriptor as the archive holds them (indented, see above).
QByteArray OctetsDescriptifArchive(TDocumentXml& ADescriptif);

class TConstructeurArchive : public TObject {
  KS_CLASSE_DECLAREE(TConstructeurArchive, TObject)
 public:
  // An empty list and the descriptor's skeleton with the running program's
  // version (IInformationApplication of the extension dictionary; raises
  // when none is registered).
  TConstructeurArchive();
  ~TConstructeurArchive() override;
  TConstructeurArchive(const TConstructeurArchive&) = delete;
  TConstructeurArchive& operator=(const TConstructeurArchive&) = delete;

  // Appends a location, owned from then on.
  void AjouterEmplacement(std::unique_ptr<TEmplacementAArchiver> AEmplacementAArchiver);
  // Builds the archive into the file ANomFichierZIP.
  void LancerConstruction(const QString& ANomFichierZIP, IProgression* AProgression);
  // Into the file ANomFichierZIP when it is given, else into AStreamArchive
  // (its content replaced). AProgression (may be nil) is set to 0 and
  // advanced once per file of a folder. Raises what the zip writer, the
  // file system or a location raises; the target is then as it was.
  void LancerConstruction(TStream* AStreamArchive, const QString& ANomFichierZIP, IProgression* AProgression);

  // Entries written by the last construction, the descriptor included (also after a failure).
  uint32_t NombreFichiersArchives() const { return FNombreFichiersArchives; }
  TDocumentXml* DescriptifArchive() const { return FDescriptifArchive.get(); }
  const std::vector<std::unique_ptr<TEmplacementAArchiver>>& Emplacements() const { return FListeAArchiver; }

 protected:
  // Opens the zip writer into AFlux.
  virtual void CreerCompresseurSurZipper(TStream* AFlux);
  // Opens the zip writer on the file ANomFichier (".zip" forced here).
  virtual void CreerCompresseurFichier(const QString& ANomFichier);
  TCompresseurLibzip* Zipper() const { return FAbZipper.get(); }

 private:
  std::unique_ptr<TCompresseurLibzip> FAbZipper;
  uint32_t FNombreFichiersArchives = 0;
  std::unique_ptr<TDocumentXml> FDescriptifArchive;
  std::vector<std::unique_ptr<TEmplacementAArchiver>> FListeAArchiver;
};

// The archive of one base file.
class TConstructeurArchiveBaseKS : public TConstructeurArchive {
  KS_CLASSE_DECLAREE(TConstructeurArchiveBaseKS, TConstructeurArchive)
 public:
  // The base file ANomBase, loaded (ABaseXiKS; its open base is found in
  // the list of open bases when the archive is built) or not (nil).
  TConstructeurArchiveBaseKS(TBaseXiKS* ABaseXiKS, const QString& ANomBase);

  // The extensions left out of a base's companion files: the ten of the
  // base files, then ".sauv", ".zip", ".KKAL", ".KPhotos", ".KCourriers",
  // ".KDocJoints", ".KDocJointEtablissement".
  virtual QStringList GetExtensionsIgnorees() const;
  const QString& NomBase() const { return FNomBase; }

 protected:
  // The file name kept as it is.
  void CreerCompresseurFichier(const QString& ANomFichier) override;

 private:
  QString FNomBase;
};

// The base, its users' settings and the annexes asked: photos, letter
// templates, attached documents then internship documents, sent letters,
// the event journal, in that order.
class TConstructeurArchiveBaseSansProfils : public TConstructeurArchiveBaseKS {
  KS_CLASSE_DECLAREE(TConstructeurArchiveBaseSansProfils, TConstructeurArchiveBaseKS)
 public:
  TConstructeurArchiveBaseSansProfils(TBaseXiKS* ABaseXiKS, const QString& ANomBase,
                                      TypeFichiersAnnexesArchives AFichiersAnnexesArchives);
  static std::unique_ptr<TConstructeurArchiveBaseSansProfils> CreateBaseNonChargee(
      const QString& ANomBase, TypeFichiersAnnexesArchives AFichiersAnnexesArchives);
};

// The same, then the users-base profiles when FAA_FichierProfils is asked.
class TConstructeurArchiveBaseComplete : public TConstructeurArchiveBaseSansProfils {
  KS_CLASSE_DECLAREE(TConstructeurArchiveBaseComplete, TConstructeurArchiveBaseSansProfils)
 public:
  // AGestion: the users-base manager (nil: the extension dictionary's).
  TConstructeurArchiveBaseComplete(TBaseXiKS* ABaseXiKS, const QString& ANomBase,
                                   TypeFichiersAnnexesArchives AFichiersAnnexesArchives,
                                   IGestionNetBaseUtilisateurs* AGestion = nullptr);
};

}  // namespace ks
