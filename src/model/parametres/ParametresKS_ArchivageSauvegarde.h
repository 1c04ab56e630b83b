// The archive and backup parameters of a planning base: whether and when the
// base is archived (and with what besides the base: photos, attached
// documents, letter templates), how many archives are kept and where they go;
// whether backups run, how many a day, where they go, and the counter and
// date of the last one. A base carries one archive set and two backup sets:
// the server's and the single-workstation use's.
//
// Each is three classes: the values (TParametresArchivage_,
// TParametresSauvegarde_), the family's layer (TParametresCPArchivage,
// TParametresCPSauvegarde: the set's folder name, the defaults, the folder
// operations, GetRec) and the product's class (the SQL description).
//
// Values, in declaration, image and setter order (argument "A" + name, event
// key the name in capitals, every setter announces):
//   archives: 0 ArchivageActif, 1 OptionsArchivage (recorded as the Cardinal
//   of its bits), 2 HeureArchivage, 3 NombreArchivesMax, 4 RepertoireArchivage,
//   5 DateProchainArchivage, 6 AvecPhoto, 7 AvecDocJoint, 8 AvecLettreType;
//   backups: 0 SauvegardeActive, 1 FrequenceSauvegarde (backups a day),
//   2 RepertoireSauvegarde, 3 CompteurDerniereSauvegarde, 4 DateDerniereSauvegarde.
//
// Image bytes (binary formatter; also the stored block and the rollback
// image): archives: Boolean (1), options Cardinal (4), hour Double (8),
// Integer (4), folder string (Integer byte count, UTF-8), date Double (8),
// three Booleans (1 each); backups: Boolean (1), Integer (4), string,
// Integer (4), date Double (8).
//
// Folders live on the host: the default folder is the one the program's
// folder manager holds under "ARCHIVAGE" or "SAUVEGARDE", else the folder of
// the base's file, followed by the set's folder name ("Archives",
// "Sauvegardes", "SauvegardesMonoposte"), joined with '/'. A folder read from
// a base written on Windows ("D:\Archives", "\\serveur\partage") is no folder
// of this host: RepertoireStockeAccessible answers false for it, as for a
// folder that is missing or not writable, and the administration then falls
// back to the default folder (GetRepertoireArchivageAccessible).
//
// Threads: the base's (main) thread. Ownership: the base owns the sets.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "model/parametres/CadreParametresKS.h"

namespace ks {

// --- shared by the archive and backup sets -----------------------------------------

// The folder of the base's file that APersistance names, without its final
// separator; empty without persistence or file.
QString RepertoireDuFichierBase(IPersistanceParametresBase* APersistance);
// True for a path written for Windows: a drive letter and ':' first, or a
// network share ("\\serveur\...").
bool CheminWindowsAbsolu(const QString& AChemin);
// True when AChemin names a folder of this host that exists and where a file
// can really be created; false when empty or written for Windows.
bool RepertoireStockeAccessible(const QString& AChemin);

// --- archives -------------------------------------------------------------------------

enum class TypeOptionArchivage : uint8_t { oaAChaqueOuverture, oaQuotidien, oaAPremiereOuverture };
KS_TYPE_ENUM(TypeOptionArchivage, oaAChaqueOuverture, oaQuotidien, oaAPremiereOuverture)
// One byte, bit n for value n; travels and is stored as a Cardinal.
using TypeOptionsArchivage = TSet<TypeOptionArchivage, 0, 2>;

// A snapshot of the archive values (GetRec) and the carrier of the defaults.
struct TypeParametresArchivage {
  bool ArchivageActif = false;
  TypeOptionsArchivage OptionsArchivage;
  TDateTime HeureArchivage = 0;
  int32_t NombreArchivesMax = 0;
  QString RepertoireArchivage;
  TDateTime DateProchainArchivage = 0;
  bool AvecPhoto = false;
  bool AvecDocJoint = false;
  bool AvecLettreType = false;
};

struct IParametresArchivage : virtual IInterface {
  KS_INTERFACE(IParametresArchivage, "{1C7E4B92-8A35-4F60-9D21-E3B6A07C5F18}")
  virtual bool GetArchivageActif() = 0;
  virtual TypeOptionsArchivage GetOptionsArchivage() = 0;
  virtual TDateTime GetHeureArchivage() = 0;
  virtual int32_t GetNombreArchivesMax() = 0;
  virtual QString GetRepertoireArchivage() = 0;
  virtual TDateTime GetDateProchainArchivage() = 0;
  virtual bool GetAvecPhoto() = 0;
  virtual bool GetAvecDocJoint() = 0;
  virtual bool GetAvecLettreType() = 0;

 protected:
  ~IParametresArchivage() = default;
};

// The setters, numbered from 0 in this order.
struct IParametresArchivageRW : virtual IParametresArchivage {
  KS_INTERFACE(IParametresArchivageRW, "{B4902D6E-37C1-4A8B-8E5F-1D6A29C4E703}")
  virtual void SetArchivageActif(bool AArchivageActif) = 0;
  virtual void SetOptionsArchivage(TypeOptionsArchivage AOptionsArchivage) = 0;
  virtual void SetHeureArchivage(TDateTime AHeureArchivage) = 0;
  virtual void SetNombreArchivesMax(int32_t ANombreArchivesMax) = 0;
  virtual void SetRepertoireArchivage(const QString& ARepertoireArchivage) = 0;
  virtual void SetDateProchainArchivage(TDateTime ADateProchainArchivage) = 0;
  virtual void SetAvecPhoto(bool AAvecPhoto) = 0;
  virtual void SetAvecDocJoint(bool AAvecDocJoint) = 0;
  virtual void SetAvecLettreType(bool AAvecLettreType) = 0;

 protected:
  ~IParametresArchivageRW() = default;
};

class TParametresArchivage_ : public TParametresBaseKS, public virtual IParametresArchivageRW {
  KS_CLASSE_DECLAREE(TParametresArchivage_, TParametresBaseKS)
  KS_INTERFACES(IParametresArchivage, IParametresArchivageRW)
 public:
  enum : uint32_t {
    cSetArchivageActif,
    cSetOptionsArchivage,
    cSetHeureArchivage,
    cSetNombreArchivesMax,
    cSetRepertoireArchivage,
    cSetDateProchainArchivage,
    cSetAvecPhoto,
    cSetAvecDocJoint,
    cSetAvecLettreType,
    cNombreSettersArchivage
  };

  bool GetArchivageActif() override { return FArchivageActif; }
  TypeOptionsArchivage GetOptionsArchivage() override { return FOptionsArchivage; }
  TDateTime GetHeureArchivage() override { return FHeureArchivage; }
  int32_t GetNombreArchivesMax() override { return FNombreArchivesMax; }
  QString GetRepertoireArchivage() override { return FRepertoireArchivage; }
  TDateTime GetDateProchainArchivage() override { return FDateProchainArchivage; }
  bool GetAvecPhoto() override { return FAvecPhoto; }
  bool GetAvecDocJoint() override { return FAvecDocJoint; }
  bool GetAvecLettreType() override { return FAvecLettreType; }

  void SetArchivageActif(bool AArchivageActif) override;
  void SetOptionsArchivage(TypeOptionsArchivage AOptionsArchivage) override;
  void SetHeureArchivage(TDateTime AHeureArchivage) override;
  void SetNombreArchivesMax(int32_t ANombreArchivesMax) override;
  void SetRepertoireArchivage(const QString& ARepertoireArchivage) override;
  void SetDateProchainArchivage(TDateTime ADateProchainArchivage) override;
  void SetAvecPhoto(bool AAvecPhoto) override;
  void SetAvecDocJoint(bool AAvecDocJoint) override;
  void SetAvecLettreType(bool AAvecLettreType) override;

  void Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  void Deserialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  void AppliquerParametreModifie(uint32_t ANumeroSetter, const TDictionnaireParametres& AParametres) override;

  // The folder the folder manager holds under AClef, else the folder of the
  // base's file (without its final separator; empty without either).
  QString GetRepertoireParDefaut(const QString& AClef);

 protected:
  bool FArchivageActif = false;
  TypeOptionsArchivage FOptionsArchivage;
  TDateTime FHeureArchivage = 0;
  int32_t FNombreArchivesMax = 0;
  QString FRepertoireArchivage;
  TDateTime FDateProchainArchivage = 0;
  bool FAvecPhoto = false;
  bool FAvecDocJoint = false;
  bool FAvecLettreType = false;
};

class TParametresCPArchivage : public TParametresArchivage_ {
  KS_CLASSE_DECLAREE(TParametresCPArchivage, TParametresArchivage_)
 public:
  // ANomRepertoire: the folder name of the set's archives ("Archives").
  explicit TParametresCPArchivage(const QString& ANomRepertoire) : FNomRepertoire(ANomRepertoire) {}

  // The defaults: active, [oaQuotidien], 08:00, 15 archives, the default
  // folder, next archive today at 08:00 (tomorrow with AAjuster when that
  // moment is past), no photos, documents or letters.
  virtual void ValeursParDefaut(bool AAjuster, TypeParametresArchivage& AValeurs);
  // The defaults assigned directly (no command, no event).
  void InitialiserAvecValeursParDefaut(bool AAjuster);
  void InitialiserValeursParDefaut() override { InitialiserAvecValeursParDefaut(false); }
  // GetRepertoireParDefaut("ARCHIVAGE") followed by the set's folder name.
  QString GetRepertoireArchivageParDefaut();
  // An empty folder becomes the default folder (directly), which is created
  // with its parents; a folder already set is left as it is.
  void VerifierRepertoireArchivage();
  // The stored folder when it is a writable folder of this host; else the
  // default folder, created (what the administration shows and uses).
  QString GetRepertoireArchivageAccessible();
  // The nine values, through their getters.
  void GetRec(TypeParametresArchivage& AValeurs);

  const QString& NomRepertoire() const { return FNomRepertoire; }

 private:
  QString FNomRepertoire;
};

class TParametresArchivage : public TParametresCPArchivage, public virtual IGestionStructureParam {
  KS_CLASSE_DECLAREE(TParametresArchivage, TParametresCPArchivage)
  KS_INTERFACES(IGestionStructureParam)
 public:
  TParametresArchivage() : TParametresCPArchivage(QStringLiteral("Archives")) {}

  // --- SQL: "KAL_PARAM_BASE_ARCHIVAGE", one row -----------------------------------
  bool DeclarerStructureSQL(const TAssociationStructuresSQL& AAssociation, TStructureTable* AStructure) override;
  void RemplirValeursSQL(const TDictionnaireStructureChamp& ADictionnaire, int32_t ALigne) override;
  int32_t NombreLignesSQL() override { return 1; }

 private:
  const std::vector<TColonneParametreSQL>& ColonnesSQL();
  std::vector<TColonneParametreSQL> FColonnesSQL;
};

// --- backups --------------------------------------------------------------------------

// A snapshot of the backup values (GetRec) and the carrier of the defaults.
struct TypeParametresSauvegarde {
  bool SauvegardeActive = false;
  int32_t FrequenceSauvegarde = 0;
  QString RepertoireSauvegarde;
  int32_t CompteurDerniereSauvegarde = 0;
  TDateTime DateDerniereSauvegarde = 0;
};

struct IParametresSauvegarde : virtual IInterface {
  KS_INTERFACE(IParametresSauvegarde, "{6A2F8C14-D95B-4E37-B0A6-72E1C3D89F45}")
  virtual bool GetSauvegardeActive() = 0;
  // Backups a day: one every 24 / FrequenceSauvegarde hours.
  virtual int32_t GetFrequenceSauvegarde() = 0;
  virtual QString GetRepertoireSauvegarde() = 0;
  virtual int32_t GetCompteurDerniereSauvegarde() = 0;
  virtual TDateTime GetDateDerniereSauvegarde() = 0;

 protected:
  ~IParametresSauvegarde() = default;
};

// The setters, numbered from 0 in this order.
struct IParametresSauvegardeRW : virtual IParametresSauvegarde {
  KS_INTERFACE(IParametresSauvegardeRW, "{D1B7E503-4C28-49FA-A6E9-0F35B8C27D61}")
  virtual void SetSauvegardeActive(bool ASauvegardeActive) = 0;
  virtual void SetFrequenceSauvegarde(int32_t AFrequenceSauvegarde) = 0;
  virtual void SetRepertoireSauvegarde(const QString& ARepertoireSauvegarde) = 0;
  virtual void SetCompteurDerniereSauvegarde(int32_t ACompteurDerniereSauvegarde) = 0;
  virtual void SetDateDerniereSauvegarde(TDateTime ADateDerniereSauvegarde) = 0;

 protected:
  ~IParametresSauvegardeRW() = default;
};

class TParametresSauvegarde_ : public TParametresBaseKS, public virtual IParametresSauvegardeRW {
  KS_CLASSE_DECLAREE(TParametresSauvegarde_, TParametresBaseKS)
  KS_INTERFACES(IParametresSauvegarde, IParametresSauvegardeRW)
 public:
  enum : uint32_t {
    cSetSauvegardeActive,
    cSetFrequenceSauvegarde,
    cSetRepertoireSauvegarde,
    cSetCompteurDerniereSauvegarde,
    cSetDateDerniereSauvegarde,
    cNombreSettersSauvegarde
  };

  bool GetSauvegardeActive() override { return FSauvegardeActive; }
  int32_t GetFrequenceSauvegarde() override { return FFrequenceSauvegarde; }
  QString GetRepertoireSauvegarde() override { return FRepertoireSauvegarde; }
  int32_t GetCompteurDerniereSauvegarde() override { return FCompteurDerniereSauvegarde; }
  TDateTime GetDateDerniereSauvegarde() override { return FDateDerniereSauvegarde; }

  void SetSauvegardeActive(bool ASauvegardeActive) override;
  void SetFrequenceSauvegarde(int32_t AFrequenceSauvegarde) override;
  void SetRepertoireSauvegarde(const QString& ARepertoireSauvegarde) override;
  void SetCompteurDerniereSauvegarde(int32_t ACompteurDerniereSauvegarde) override;
  void SetDateDerniereSauvegarde(TDateTime ADateDerniereSauvegarde) override;

  void Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  void Deserialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  void AppliquerParametreModifie(uint32_t ANumeroSetter, const TDictionnaireParametres& AParametres) override;

  // As the archives': the folder manager's folder under AClef, else the
  // folder of the base's file.
  QString GetRepertoireParDefaut(const QString& AClef);

 protected:
  bool FSauvegardeActive = false;
  int32_t FFrequenceSauvegarde = 0;
  QString FRepertoireSauvegarde;
  int32_t FCompteurDerniereSauvegarde = 0;
  TDateTime FDateDerniereSauvegarde = 0;
};

class TParametresCPSauvegarde : public TParametresSauvegarde_ {
  KS_CLASSE_DECLAREE(TParametresCPSauvegarde, TParametresSauvegarde_)
 public:
  // ANomRepertoire: the folder name of the set's backups.
  explicit TParametresCPSauvegarde(const QString& ANomRepertoire) : FNomRepertoire(ANomRepertoire) {}

  // Active, 24 a day, the default folder, counter 0, date 0.
  virtual void ValeursParDefaut(TypeParametresSauvegarde& AValeurs);
  // The defaults assigned directly (no command, no event).
  void InitialiserValeursParDefaut() override;
  // ADirectory followed by the set's folder name.
  QString GetRepertoireSauvegardeDans(const QString& ADirectory);
  // GetRepertoireSauvegardeDans(GetRepertoireParDefaut("SAUVEGARDE")).
  QString GetRepertoireSauvegardeParDefaut();
  // An empty folder becomes the default folder (directly), which is created
  // with its parents (a failed creation is not reported); a folder already
  // set is left as it is.
  void VerifierRepertoireSauvegarde();
  // The five values, through their getters.
  void GetRec(TypeParametresSauvegarde& AValeurs);

  const QString& NomRepertoire() const { return FNomRepertoire; }

 protected:
  // The SQL table ANomTable of the five values, one row.
  bool DeclarerStructureSauvegardeSQL(TStructureTable* AStructure, const QString& ANomTable);
  void RemplirValeursSauvegardeSQL(const TDictionnaireStructureChamp& ADictionnaire, int32_t ALigne);

 private:
  const std::vector<TColonneParametreSQL>& ColonnesSQL();
  QString FNomRepertoire;
  std::vector<TColonneParametreSQL> FColonnesSQL;
};

// The server's backups ("Sauvegardes", table "KAL_PARAM_BASE_SAUVEGARDE").
class TParametresSauvegarde : public TParametresCPSauvegarde, public virtual IGestionStructureParam {
  KS_CLASSE_DECLAREE(TParametresSauvegarde, TParametresCPSauvegarde)
  KS_INTERFACES(IGestionStructureParam)
 public:
  TParametresSauvegarde() : TParametresCPSauvegarde(QStringLiteral("Sauvegardes")) {}
  bool DeclarerStructureSQL(const TAssociationStructuresSQL& AAssociation, TStructureTable* AStructure) override;
  void RemplirValeursSQL(const TDictionnaireStructureChamp& ADictionnaire, int32_t ALigne) override;
  int32_t NombreLignesSQL() override { return 1; }
};

// The single-workstation backups ("SauvegardesMonoposte", table
// "KAL_PARAM_BASE_SAUVEGARDE_MONOPOSTE").
class TParametresSauvegardeMonoposte : public TParametresCPSauvegarde, public virtual IGestionStructureParam {
  KS_CLASSE_DECLAREE(TParametresSauvegardeMonoposte, TParametresCPSauvegarde)
  KS_INTERFACES(IGestionStructureParam)
 public:
  TParametresSauvegardeMonoposte() : TParametresCPSauvegarde(QStringLiteral("SauvegardesMonoposte")) {}
  bool DeclarerStructureSQL(const TAssociationStructuresSQL& AAssociation, TStructureTable* AStructure) override;
  void RemplirValeursSQL(const TDictionnaireStructureChamp& ADictionnaire, int32_t ALigne) override;
  int32_t NombreLignesSQL() override { return 1; }
};

}  // namespace ks
