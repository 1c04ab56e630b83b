// Saved import and export formats, and the product's format options.
//
// A format is what a user chose on an import or export screen (the source
// or target options, the table, the mapping or the exported fields, the
// format options), held as a property tree and saved as a small XML file or
// as the same XML in bytes (the automatic tasks keep them in the base).
//
// The file: declaration version "1.0", encoding "UTF-8", standalone "yes";
// root "IMPORT" or "EXPORT"; under it the tree as the core's XML saver
// writes it (one element per property, named after its kind). Readers do
// not depend on the order of the elements. An import format holds:
//  - "GENERAL": the source view's options and the import options;
//  - one group per table, named by its reference name: "DernierFichier.Nom"
//    and one string per mapped source column (the field's path);
//  - "REQUETES": the directory source's queries per table.
// An export format holds "GENERAL" (the target's and the export options)
// and one group per table (the chosen fields and their order).
//
// Reading: a missing or unreadable file, or one of another root, leaves the
// tree as it was (empty for a new format) and the views then take the
// defaults of their keys; the caller sees the status message unless silent.
// A file that is not well-formed gives status 132 naming its line.
//
// Saving: "GENERAL" is emptied before the views write into it, so that a
// key dropped by a view does not survive. A file is written beside and
// renamed into place: after a crash it holds the old format or the new one,
// never a part. A file that holds a password ("GENERAL"."PWD") is created
// readable by its owner only (0600).
//
// Threads: the main thread. Ownership: a format owns its tree; it points at
// the views it is given for one call.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

#include "core/objects/Interface.h"
#include "core/text/Xml.h"
#include "importexport/engine/ChampImportExport.h"
#include "model/calendrier/Domaine.h"

namespace ks {

class TCorrespondanceImport;
class TCustomTraceur;
class TErreurStatut;
class TProprietes;
class TViewExportBase;
class TViewExportCible;
class TViewImportBase;
class TViewImportSimulation;

class TUtilitaireXML {
 public:
  // Loads AFileName into ADocument; AStatut is nil on success, else status
  // 68 (the document could not be prepared) or 132 (missing file, or a
  // file that is not well-formed: "Erreur lors du chargement du fichier :
  // %s à la ligne %d"). Each failure is traced on ATraceur (nil for none).
  static void ChargerXML(const QString& AFileName, std::unique_ptr<TDocumentXml>& ADocument,
                         Ptr<TErreurStatut>& AStatut, TCustomTraceur* ATraceur);
  // Nil when the file exists, else status 132 "Le fichier %s n'existe pas
  // ou ne se trouve pas dans ce répertoire.".
  static void VerifierExistanceFichier(const QString& AFileName, Ptr<TErreurStatut>& AStatut);
  // Makes ADocument a new document of that encoding, standalone, whose
  // element ANomRoot is returned.
  static TNoeudXml InitialiserEnteteFichierExport(TDocumentXml& ADocument, const QString& ANomRoot,
                                                  const QString& AEncoding);
};

class TImportExportSauvegardeFormat : public TObject {
  KS_CLASSE_DECLAREE(TImportExportSauvegardeFormat, TObject)
 public:
  TImportExportSauvegardeFormat();
  ~TImportExportSauvegardeFormat() override;
  TImportExportSauvegardeFormat(const TImportExportSauvegardeFormat&) = delete;
  TImportExportSauvegardeFormat& operator=(const TImportExportSauvegardeFormat&) = delete;

  TProprietes& Proprietes() { return *FProprietes; }

  // Loads an import format file and applies it to the views (each may be
  // nil). A failed load is shown as an error unless ASilencieux; answers
  // the status (nil when loaded).
  Ptr<TErreurStatut> LireLesParametresDImport(const QString& AFileName, TViewImportBase* AViewBase, bool ASilencieux,
                                              TCorrespondanceImport* ACorresp, TViewImportSimulation* AViewSource);
  // The same from bytes; a document that is not well-formed raises
  // EXmlErreur, the tree unchanged.
  void LireLesParametresDImport(const QByteArray& AContenu, TViewImportBase* AViewBase,
                                TCorrespondanceImport* ACorresp, TViewImportSimulation* AViewSource);
  // Applies the tree to the base view (and the mapping), then the source
  // view's options of the current table.
  void LireLaCorrespondance(TViewImportBase* AViewBase, TViewImportSimulation* AViewSource,
                            TCorrespondanceImport* ACorresp);
  // Saves an import format; false (the error shown) when it cannot be.
  bool EcrireLesParametresDImport(const QString& AFile, TViewImportBase* AViewBase, TCorrespondanceImport* ACorresp,
                                  TViewImportSimulation* AViewSource);
  QByteArray RecupereLesParametresDImport(TViewImportBase* AViewBase, TViewImportSimulation* AViewSource,
                                          TCorrespondanceImport* ACorresp);

  Ptr<TErreurStatut> LireLesParametresDExport(const QString& AFileName, TViewExportBase* AViewBase, bool ASilencieux,
                                              TViewExportCible* AViewCible);
  void LireLesParametresDExport(const QByteArray& AContenu, TViewExportBase* AViewBase, TViewExportCible* AViewCible);
  bool EcrireLesParametresDExport(const QString& AFile, TViewExportBase* AViewBase, TViewExportCible* AViewCible);
  QByteArray RecupereLesParametresDExport(TViewExportBase* AViewBase, TViewExportCible* AViewCible);

 private:
  // Fills the tree from the root's children when the root is ARacine.
  void LireDocument(const TDocumentXml& ADocument, const QString& ARacine);
  Ptr<TErreurStatut> LireFichier(const QString& AFileName, const QString& ARacine, bool ASilencieux);
  void PreparerImport(TViewImportBase* AViewBase, TCorrespondanceImport* ACorresp,
                      TViewImportSimulation* AViewSource);
  void PreparerExport(TViewExportBase* AViewBase, TViewExportCible* AViewCible);
  void AppliquerExport(TViewExportBase* AViewBase, TViewExportCible* AViewCible);
  QByteArray Document(const QString& ARacine) const;
  bool EcrireFichier(const QString& AFile, const QString& ARacine);

  std::unique_ptr<TProprietes> FProprietes;
};

enum class TypeModeCreationImport : uint8_t { mciAjout, mciRemplacementPartiel, mciRemplacementTotal };

// The import options of the product's screens ("GENERAL": "FORMATCIBLE",
// "DUREEENDECIMAL", "MODEDEPLOIEMENTLISTE", "SEPARATEURLISTE",
// "MODECREATIONIMPORT", "FERMERAPRESACTION", "DETRUIREAFFECTATIONETUDIANT");
// an enumeration read out of range takes its default.
class TOptionsFormatImportKS : public TOptionsFormatImportExport {
  KS_CLASSE_DECLAREE(TOptionsFormatImportKS, TOptionsFormatImportExport)
 public:
  TOptionsFormatImportKS();

  TypeModeCreationImport ModeCreationImport() const { return FModeCreationImport; }
  void SetModeCreationImport(TypeModeCreationImport AValeur) { FModeCreationImport = AValeur; }
  bool DetruireAffectationEtudiant() const { return FDetruireAffectationEtudiant; }
  void SetDetruireAffectationEtudiant(bool AValeur) { FDetruireAffectationEtudiant = AValeur; }

  void LireOptions(TProprietes& AProps) override;
  void EcrireOptions(TProprietes& AProps) override;

 private:
  TypeModeCreationImport FModeCreationImport = TypeModeCreationImport::mciAjout;
  bool FDetruireAffectationEtudiant = false;
};

// The export options of the product's screens (keys in the source file);
// the first and last days and the weeks are set by the screens, never saved.
// New options list in one cell (tfelEnListe); a format without the key
// reads as a single value.
class TOptionsFormatExportKS : public TOptionsFormatImportExport {
  KS_CLASSE_DECLAREE(TOptionsFormatExportKS, TOptionsFormatImportExport)
 public:
  TOptionsFormatExportKS();

  bool DeployerLesRessources = false;
  bool NomCompletTDOptions = false;
  bool AvecNomGroupeSalle = false;
  bool UniquementPromotion = true;
  bool DetailParSeance = false;
  bool ExportCapValley = false;
  bool ProfPersoAvecCivilite = false;
  bool ProfPersoAvecNom = true;
  bool ProfPersoAvecPrenom = false;
  TDateTime JourDebut;
  TDateTime JourFin;
  TypeDomaine Domaine;
  bool ConserverDuree = true;
  int32_t DureeSequenceEnMn = 60;
  bool AvecCumul = true;
  bool AvecDetail = true;

  void LireOptions(TProprietes& AProps) override;
  void EcrireOptions(TProprietes& AProps) override;
};

}  // namespace ks
