// The automatic import parameters of a planning base: one schedule per kind
// of imported data (TypeImportAsciiAutomatique, 17 kinds), for the imports
// from SQL databases (TParametresImportSQL) and from text files
// (TParametresImportTexte). The automatic import tasks read them through
// GetRec; the import screens change them through the setters.
//
// Setters (number, value; argument "A" + name, selector "AType" + name;
// every setter announces its key with the element changed):
//   SQL:  0 NomFormat "SQLNOMFORMAT", 1 Actif "SQLACTIF", 2 Frequence
//         "SQLFREQUENCE", 3 Heure "SQLHEURE", 4 Intervalle "SQLINTERVALLE";
//   text: 0 NomFormat "TIMNOMFORMAT", 1 Repertoire "TIMREPERTOIRE", 2 Actif
//         "TIMACTIF", 3 Frequence "TIMFREQUENCE", 4 Heure "TIMHEURE",
//         5 Intervalle "TIMINTERVALLE".
//
// Image bytes (also the stored block and the rollback image): each value's
// 17 elements in the order of the kinds, value after value, in setter
// order (strings: Integer byte count then UTF-8; Booleans 1 byte;
// enumerations and Integers 4 bytes; hours a Double).
//
// A new base leaves the SQL imports at zero (no format, inactive,
// FE_Fermeture, hour 0, no interval); their defaults are for a base file
// written before these settings existed.
//
// Threads: the base's (main) thread. Ownership: the base owns the sets.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "model/parametres/ParametresParGenre.h"
#include "model/parametres/TypesParametres.h"

namespace ks {

// The name of an import kind ("Matieres" ... "Stages"; "MatieresPerso."
// with its full stop, "LiensTDOptions"); empty for a byte that names no kind.
QString NomImportAsciiAutomatique(TypeImportAsciiAutomatique AType);

// --- SQL imports ------------------------------------------------------------------------

struct TParametresImportAutoSQL {
  QString NomFormat;
  bool Actif = false;
  TypeFrequenceImportExport Frequence = TypeFrequenceImportExport::FE_Fermeture;
  TDateTime Heure = 0;
  int32_t Intervalle = 0;
};

struct IParametresImportSQL : virtual IInterface {
  KS_INTERFACE(IParametresImportSQL, "{0D9C4E61-7A2B-4F85-93E6-C51B08A4F7D2}")
  virtual QString GetNomFormat(TypeImportAsciiAutomatique AType) = 0;
  virtual bool GetActif(TypeImportAsciiAutomatique AType) = 0;
  virtual TypeFrequenceImportExport GetFrequence(TypeImportAsciiAutomatique AType) = 0;
  virtual TDateTime GetHeure(TypeImportAsciiAutomatique AType) = 0;
  virtual int32_t GetIntervalle(TypeImportAsciiAutomatique AType) = 0;

 protected:
  ~IParametresImportSQL() = default;
};

// The setters, numbered from 0 in this order.
struct IParametresImportSQLRW : virtual IParametresImportSQL {
  KS_INTERFACE(IParametresImportSQLRW, "{B52E7F08-3C96-4A1D-8B40-E6D92A5C1F73}")
  virtual void SetNomFormat(TypeImportAsciiAutomatique AType, const QString& ANomFormat) = 0;
  virtual void SetActif(TypeImportAsciiAutomatique AType, bool AActif) = 0;
  virtual void SetFrequence(TypeImportAsciiAutomatique AType, TypeFrequenceImportExport AFrequence) = 0;
  virtual void SetHeure(TypeImportAsciiAutomatique AType, TDateTime AHeure) = 0;
  virtual void SetIntervalle(TypeImportAsciiAutomatique AType, int32_t AIntervalle) = 0;

 protected:
  ~IParametresImportSQLRW() = default;
};

class TParametresImportSQL_ : public TParametresParGenreKS, public virtual IParametresImportSQLRW {
  KS_CLASSE_DECLAREE(TParametresImportSQL_, TParametresParGenreKS)
  KS_INTERFACES(IParametresImportSQL, IParametresImportSQLRW)
 public:
  using E = TypeImportAsciiAutomatique;
  enum : uint32_t { cSetNomFormat, cSetActif, cSetFrequence, cSetHeure, cSetIntervalle, cNombreSettersImportSQL };

  QString GetNomFormat(E AType) override { return FNomFormat.at(std::size_t(AType)); }
  bool GetActif(E AType) override { return FPlanifications.Actif.at(std::size_t(AType)); }
  TypeFrequenceImportExport GetFrequence(E AType) override { return FPlanifications.Frequence.at(std::size_t(AType)); }
  TDateTime GetHeure(E AType) override { return FPlanifications.Heure.at(std::size_t(AType)); }
  int32_t GetIntervalle(E AType) override { return FPlanifications.Intervalle.at(std::size_t(AType)); }

  void SetNomFormat(E AType, const QString& ANomFormat) override;
  void SetActif(E AType, bool AActif) override;
  void SetFrequence(E AType, TypeFrequenceImportExport AFrequence) override;
  void SetHeure(E AType, TDateTime AHeure) override;
  void SetIntervalle(E AType, int32_t AIntervalle) override;

  void Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  void Deserialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  void AppliquerParametreModifie(uint32_t ANumeroSetter, const TDictionnaireParametres& AParametres) override;

 protected:
  TValeursParGenre<E, QString> FNomFormat;
  TPlanificationsParGenre<E> FPlanifications;
};

class TParametresImportSQL : public TParametresImportSQL_, public virtual IGestionStructureParam {
  KS_CLASSE_DECLAREE(TParametresImportSQL, TParametresImportSQL_)
  KS_INTERFACES(IGestionStructureParam)
 public:
  // Every kind: "ImportAutoSQL.xml", inactive, FE_Fermeture, 18:00, 12 hours.
  void InitialiserValeursParDefaut() override;
  void GetRec(TypeImportAsciiAutomatique AType, TParametresImportAutoSQL& AValeurs);

  // --- SQL: "KAL_PARAM_BASE_IMPORT_SQL", one row per kind ---------------------------
  bool DeclarerStructureSQL(const TAssociationStructuresSQL& AAssociation, TStructureTable* AStructure) override;
  void RemplirValeursSQL(const TDictionnaireStructureChamp& ADictionnaire, int32_t ALigne) override;
  int32_t NombreLignesSQL() override { return int32_t(FNomFormat.size()); }

 private:
  const std::vector<TColonneParametreSQL>& ColonnesSQL();
  std::vector<TColonneParametreSQL> FColonnesSQL;
};

// --- text imports -----------------------------------------------------------------------

struct TParametresImportAutoASCII {
  QString NomFormat;
  QString Repertoire;
  bool Actif = false;
  TypeFrequenceImportExport Frequence = TypeFrequenceImportExport::FE_Fermeture;
  TDateTime Heure = 0;
  int32_t Intervalle = 0;
};

struct IParametresImportTexte : virtual IInterface {
  KS_INTERFACE(IParametresImportTexte, "{6E19A3D5-F042-4B7C-A8D1-2B74C9E06F58}")
  virtual QString GetNomFormat(TypeImportAsciiAutomatique AType) = 0;
  virtual QString GetRepertoire(TypeImportAsciiAutomatique AType) = 0;
  virtual bool GetActif(TypeImportAsciiAutomatique AType) = 0;
  virtual TypeFrequenceImportExport GetFrequence(TypeImportAsciiAutomatique AType) = 0;
  virtual TDateTime GetHeure(TypeImportAsciiAutomatique AType) = 0;
  virtual int32_t GetIntervalle(TypeImportAsciiAutomatique AType) = 0;

 protected:
  ~IParametresImportTexte() = default;
};

struct IParametresImportTexteRW : virtual IParametresImportTexte {
  KS_INTERFACE(IParametresImportTexteRW, "{F38B6C20-19D7-4E5A-B6F4-7C0A2E93D1B5}")
  virtual void SetNomFormat(TypeImportAsciiAutomatique AType, const QString& ANomFormat) = 0;
  virtual void SetRepertoire(TypeImportAsciiAutomatique AType, const QString& ARepertoire) = 0;
  virtual void SetActif(TypeImportAsciiAutomatique AType, bool AActif) = 0;
  virtual void SetFrequence(TypeImportAsciiAutomatique AType, TypeFrequenceImportExport AFrequence) = 0;
  virtual void SetHeure(TypeImportAsciiAutomatique AType, TDateTime AHeure) = 0;
  virtual void SetIntervalle(TypeImportAsciiAutomatique AType, int32_t AIntervalle) = 0;

 protected:
  ~IParametresImportTexteRW() = default;
};

class TParametresImportTexte_ : public TParametresParGenreKS, public virtual IParametresImportTexteRW {
  KS_CLASSE_DECLAREE(TParametresImportTexte_, TParametresParGenreKS)
  KS_INTERFACES(IParametresImportTexte, IParametresImportTexteRW)
 public:
  using E = TypeImportAsciiAutomatique;
  enum : uint32_t {
    cSetNomFormat,
    cSetRepertoire,
    cSetActif,
    cSetFrequence,
    cSetHeure,
    cSetIntervalle,
    cNombreSettersImportTexte
  };

  QString GetNomFormat(E AType) override { return FNomFormat.at(std::size_t(AType)); }
  QString GetRepertoire(E AType) override { return FRepertoire.at(std::size_t(AType)); }
  bool GetActif(E AType) override { return FPlanifications.Actif.at(std::size_t(AType)); }
  TypeFrequenceImportExport GetFrequence(E AType) override { return FPlanifications.Frequence.at(std::size_t(AType)); }
  TDateTime GetHeure(E AType) override { return FPlanifications.Heure.at(std::size_t(AType)); }
  int32_t GetIntervalle(E AType) override { return FPlanifications.Intervalle.at(std::size_t(AType)); }

  void SetNomFormat(E AType, const QString& ANomFormat) override;
  void SetRepertoire(E AType, const QString& ARepertoire) override;
  void SetActif(E AType, bool AActif) override;
  void SetFrequence(E AType, TypeFrequenceImportExport AFrequence) override;
  void SetHeure(E AType, TDateTime AHeure) override;
  void SetIntervalle(E AType, int32_t AIntervalle) override;

  void Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  void Deserialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  void AppliquerParametreModifie(uint32_t ANumeroSetter, const TDictionnaireParametres& AParametres) override;

 protected:
  TValeursParGenre<E, QString> FNomFormat;
  TValeursParGenre<E, QString> FRepertoire;
  TPlanificationsParGenre<E> FPlanifications;
};

class TParametresImportTexte : public TParametresImportTexte_, public virtual IGestionStructureParam {
  KS_CLASSE_DECLAREE(TParametresImportTexte, TParametresImportTexte_)
  KS_INTERFACES(IGestionStructureParam)
 public:
  // Every kind: "ImportAuto.xml", no folder, inactive, FE_Fermeture, 18:00, 12 hours.
  void InitialiserValeursParDefaut() override;
  void GetRec(TypeImportAsciiAutomatique AType, TParametresImportAutoASCII& AValeurs);

  // --- SQL: "KAL_PARAM_BASE_IMPORT_TEXTE", one row per kind -------------------------
  bool DeclarerStructureSQL(const TAssociationStructuresSQL& AAssociation, TStructureTable* AStructure) override;
  void RemplirValeursSQL(const TDictionnaireStructureChamp& ADictionnaire, int32_t ALigne) override;
  int32_t NombreLignesSQL() override { return int32_t(FNomFormat.size()); }

 private:
  const std::vector<TColonneParametreSQL>& ColonnesSQL();
  std::vector<TColonneParametreSQL> FColonnesSQL;
};

}  // namespace ks
