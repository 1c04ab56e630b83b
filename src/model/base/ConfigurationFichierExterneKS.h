// The product's configuration of the folders of a planning base's external
// files: for each kind, the root folder and the sub-folder its files live in.
//
// The companion folder of a base is its file's folder followed by its name
// without extension, trimmed of blanks and control characters at either end
// (RepertoireAssocieBase: /Plannings/Lycee .kal gives /Plannings/Lycee).
//
//   kind  sub-folder (translatable)  root
//    1    "DocJoint"                 companion folder
//    2    "LettreType"               companion folder
//    3    "LettreExp"                companion folder
//    4    "FormatImp"                companion folder
//    5    none                       companion folder
//    8    "RapportImport"            companion folder
//    9    "DocStage"                 companion folder
//   10    "PHOTO"                    companion folder
//   11    "Originaux"                the program's folder
// Kinds 6 and 7 are not configured. The import reports get a folder of their
// own (kind 8), so that a report's file never lands outside the base's folder. Options are left empty. Pending file
// operations of a transaction wait in companion/_SysTransaction.
//
// The sub-folder names are resource strings, read at each call: the archives
// read them from here too.
//
// Threads: the main thread. Ownership: a configuration is counted and owns
// its kinds; it does not own its base.
#pragma once

#include <QString>
#include <cstdint>

#include "core/objects/ChainesRessources.h"
#include "core/objects/ObjetInterfacable.h"
#include "model/tables/TableCP_FichierExterne.h"

namespace ks {

class TAssociationCardinalObjet;
class TBaseXiKS;

KS_CHAINE_RESSOURCE_EXTERNE(ConfigurationFichierExterneKS, DocJointNomRepartoire)
KS_CHAINE_RESSOURCE_EXTERNE(ConfigurationFichierExterneKS, LettreTypeNomRepartoire)
KS_CHAINE_RESSOURCE_EXTERNE(ConfigurationFichierExterneKS, CourrierEnvoyeNomRepartoire)
KS_CHAINE_RESSOURCE_EXTERNE(ConfigurationFichierExterneKS, RepertoireFormatImpression)
KS_CHAINE_RESSOURCE_EXTERNE(ConfigurationFichierExterneKS, RepertoireDocumentDeStage)
KS_CHAINE_RESSOURCE_EXTERNE(ConfigurationFichierExterneKS, RepertoireRapportsImport)
KS_CHAINE_RESSOURCE_EXTERNE(ConfigurationFichierExterneKS, RepertoirePhotos)
KS_CHAINE_RESSOURCE_EXTERNE(ConfigurationFichierExterneKS, LettreTypeOriginaux)

// The kinds the product configures.
inline constexpr uint32_t GenreDocumentJoint = 1;
inline constexpr uint32_t GenreLettreType = 2;
inline constexpr uint32_t GenreCourrierEnvoye = 3;
inline constexpr uint32_t GenreFormatImpression = 4;
inline constexpr uint32_t GenreRepertoireBase = 5;
// The import reports (kinds 6 and 7 are not used).
inline constexpr uint32_t GenreRapportDImport = 8;
inline constexpr uint32_t GenreDocumentDeStage = 9;
inline constexpr uint32_t GenrePhoto = 10;
inline constexpr uint32_t GenreLettreTypeOriginale = 11;

// The frame of a configuration: its base and its kinds.
class TConfigurationFichierExterne : public TObjetInterfacable, public virtual IConfigurationFichierExterne {
  KS_CLASSE_DECLAREE(TConfigurationFichierExterne, TObjetInterfacable)
  KS_INTERFACES(IConfigurationFichierExterne)
 public:
  // Self-freeing, no kind yet.
  explicit TConfigurationFichierExterne(TBaseXiKS* ABase);
  ~TConfigurationFichierExterne() override;

  // The kind AGenre; nil when it is not configured.
  TInfosGenreFichierExterne* InfosGenre(uint32_t AGenre) override;
  TAssociationCardinalObjet* Genres() override;
  TBaseXiKS* Base() const { return FBase; }

 protected:
  // Called for each kind before it is stored; nothing here.
  virtual void PreparerGenre(TInfosGenreFichierExterne* AInfos);
  // Stores AInfos (prepared first) under its kind, replacing one of that kind.
  void DeclarerGenre(TInfosGenreFichierExterne* AInfos);
  void ViderGenres();

 private:
  TBaseXiKS* FBase;
  Ptr<TAssociationCardinalObjet> FGenres;
};

class TConfigurationFichierExterneKS : public TConfigurationFichierExterne {
  KS_CLASSE_DECLAREE(TConfigurationFichierExterneKS, TConfigurationFichierExterne)
 public:
  // ARepertoireProgramme: the program's folder (empty: RepertoireExecutable()).
  explicit TConfigurationFichierExterneKS(TBaseXiKS* ABase, const QString& ARepertoireProgramme = {});

  // The folders from ANomBase (DefinirRepertoires), then the kinds of the
  // table, in ascending order.
  void Initialiser(const QString& ANomBase) override;
  // companion/_SysTransaction.
  void RepertoireTransaction(QString& ARepertoire) override;

  const QString& RepertoireCompagnon() const { return FRepertoireCompagnon; }
  const QString& RepertoireProgramme() const { return FRepertoireProgramme; }

  // The sub-folder of a configured kind (empty for kind 5); ARepertoire is
  // left as it was for any other kind.
  static void SousRepertoireDuGenre(uint32_t AGenre, QString& ARepertoire);

 protected:
  // The companion folder of ANomBase; the program's folder.
  virtual void DefinirRepertoires(const QString& ANomBase);

 private:
  QString FRepertoireCompagnon;
  QString FRepertoireProgramme;
  QString FRepertoireProgrammeDonne;
};

// Makes a TConfigurationFichierExterneKS on the instantiator's base.
class TInstanciateurConfigurationFichierExterneKS : public TInstanciateurConfigurationFichierExterne {
  KS_CLASSE_DECLAREE(TInstanciateurConfigurationFichierExterneKS, TInstanciateurConfigurationFichierExterne)
 public:
  // ARepertoireProgramme: as for the configuration.
  explicit TInstanciateurConfigurationFichierExterneKS(TBaseXi* ABase, const QString& ARepertoireProgramme = {})
      : TInstanciateurConfigurationFichierExterne(ABase), FRepertoireProgramme(ARepertoireProgramme) {}
  Ptr<IConfigurationFichierExterne> CreerConfiguration() override;

 private:
  QString FRepertoireProgramme;
};

}  // namespace ks
