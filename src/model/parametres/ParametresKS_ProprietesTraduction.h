// The property and translation-change parameters of a planning base.
//
// TParametresProprietes: whether the base belongs to a hosted installation,
// which product options it carries (OptionsVS), whether a verification of
// the base is needed, the date of its last change and its identity card (a
// text describing the base). Setters: 0 VersionHebergee, 1 OptionsVS
// (TypeOptionsVS, recorded as the Cardinal of its bits: bit 0
// OVS_EmploiDuTemps, bit 1 OVS_VieScolaire), 2 VerificationBaseNecessaire, argument "A" + name;
// DateDerniereModification and CarteIdentite are kept by the base's storage
// itself: their setters save the rollback image only. None announces. The
// set has no table in the SQL export.
//
// TParametresModificationTraduction: whether the base's translation changes
// replace the standard texts. Setter 0 AvecRemplacement, no event; table
// "KAL_PARAM_BASES_MODIFTRADUC".
//
// Image bytes: properties: VersionHebergee (1), OptionsVS Cardinal (4),
// VerificationBaseNecessaire (1); the rollback image adds the date (Double,
// 8) and the identity card (Integer byte count, UTF-8). Translation
// changes: one Boolean (1).
//
// Threads: the base's (main) thread. Ownership: the base owns the sets.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "core/system/Registre.h"
#include "model/parametres/CadreParametresKS.h"
#include "model/parametres/ProprietesStockeesKS.h"

namespace ks {

// --- properties -------------------------------------------------------------------------

struct IParametresProprietes : virtual IInterface {
  KS_INTERFACE(IParametresProprietes, "{9A4C17E2-58B0-4D63-A2F9-0E6B3D84C571}")
  virtual bool GetVersionHebergee() = 0;
  virtual TypeOptionsVS GetOptionsVS() = 0;
  virtual bool GetVerificationBaseNecessaire() = 0;
  virtual TDateTime GetDateDerniereModification() = 0;
  virtual QString GetCarteIdentite() = 0;

 protected:
  ~IParametresProprietes() = default;
};

// The setters, numbered from 0 in this order.
struct IParametresProprietesRW : virtual IParametresProprietes {
  KS_INTERFACE(IParametresProprietesRW, "{E7B30D58-2A9F-4C16-8D05-B4F1C62A9E37}")
  virtual void SetVersionHebergee(bool AVersionHebergee) = 0;
  virtual void SetOptionsVS(TypeOptionsVS AOptionsVS) = 0;
  virtual void SetVerificationBaseNecessaire(bool AVerificationBaseNecessaire) = 0;
  virtual void SetDateDerniereModification(TDateTime ADateDerniereModification) = 0;
  virtual void SetCarteIdentite(const QString& ACarteIdentite) = 0;

 protected:
  ~IParametresProprietesRW() = default;
};

// The set also answers what the storage refreshes before every write
// (IProprietesStockeesKS: the same two setters).
class TParametresProprietes_ : public TParametresBaseKS,
                               public virtual IParametresProprietesRW,
                               public virtual IProprietesStockeesKS {
  KS_CLASSE_DECLAREE(TParametresProprietes_, TParametresBaseKS)
  KS_INTERFACES(IParametresProprietes, IParametresProprietesRW, IProprietesStockeesKS)
 public:
  enum : uint32_t {
    cSetVersionHebergee,
    cSetOptionsVS,
    cSetVerificationBaseNecessaire,
    cSetDateDerniereModification,
    cSetCarteIdentite,
    cNombreSettersProprietes
  };

  bool GetVersionHebergee() override { return FVersionHebergee; }
  TypeOptionsVS GetOptionsVS() override { return FOptionsVS; }
  bool GetVerificationBaseNecessaire() override { return FVerificationBaseNecessaire; }
  TDateTime GetDateDerniereModification() override { return FDateDerniereModification; }
  QString GetCarteIdentite() override { return FCarteIdentite; }

  void SetVersionHebergee(bool AVersionHebergee) override;
  void SetOptionsVS(TypeOptionsVS AOptionsVS) override;
  void SetVerificationBaseNecessaire(bool AVerificationBaseNecessaire) override;
  void SetDateDerniereModification(TDateTime ADateDerniereModification) override;
  void SetCarteIdentite(const QString& ACarteIdentite) override;

  void Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  void Deserialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  void SerialiserRollback(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  void DeserialiserRollback(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  void AppliquerParametreModifie(uint32_t ANumeroSetter, const TDictionnaireParametres& AParametres) override;

 protected:
  bool FVersionHebergee = false;
  TypeOptionsVS FOptionsVS;
  bool FVerificationBaseNecessaire = false;
  TDateTime FDateDerniereModification = 0;
  QString FCarteIdentite;
};

class TParametresProprietes : public TParametresProprietes_, public virtual IGestionStructureParam {
  KS_CLASSE_DECLAREE(TParametresProprietes, TParametresProprietes_)
  KS_INTERFACES(IGestionStructureParam)
 public:
  // Not hosted, no option, verification needed, date 0, no identity card.
  void InitialiserValeursParDefaut() override;

  // No table: False, nothing filled, one row.
  bool DeclarerStructureSQL(const TAssociationStructuresSQL&, TStructureTable*) override { return false; }
  void RemplirValeursSQL(const TDictionnaireStructureChamp&, int32_t) override {}
  int32_t NombreLignesSQL() override { return 1; }
};

// --- translation changes ----------------------------------------------------------------

struct IParametresModificationTraduction : virtual IInterface {
  KS_INTERFACE(IParametresModificationTraduction, "{4D82E6B9-C31A-4075-9F6E-A05D27B8C3E1}")
  virtual bool GetAvecRemplacement() = 0;

 protected:
  ~IParametresModificationTraduction() = default;
};

struct IParametresModificationTraductionRW : virtual IParametresModificationTraduction {
  KS_INTERFACE(IParametresModificationTraductionRW, "{B1F57A03-6E84-4C2D-95B7-3D08E1C64A9F}")
  virtual void SetAvecRemplacement(bool AAvecRemplacement) = 0;

 protected:
  ~IParametresModificationTraductionRW() = default;
};

class TParametresModificationTraduction_ : public TParametresBaseKS,
                                           public virtual IParametresModificationTraductionRW {
  KS_CLASSE_DECLAREE(TParametresModificationTraduction_, TParametresBaseKS)
  KS_INTERFACES(IParametresModificationTraduction, IParametresModificationTraductionRW)
 public:
  enum : uint32_t { cSetAvecRemplacement, cNombreSettersModificationTraduction };

  bool GetAvecRemplacement() override { return FAvecRemplacement; }
  void SetAvecRemplacement(bool AAvecRemplacement) override;

  void Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  void Deserialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  void AppliquerParametreModifie(uint32_t ANumeroSetter, const TDictionnaireParametres& AParametres) override;

 protected:
  bool FAvecRemplacement = false;
};

class TParametresModificationTraduction : public TParametresModificationTraduction_,
                                          public virtual IGestionStructureParam {
  KS_CLASSE_DECLAREE(TParametresModificationTraduction, TParametresModificationTraduction_)
  KS_INTERFACES(IGestionStructureParam)
 public:
  // With replacement.
  void InitialiserValeursParDefaut() override { FAvecRemplacement = true; }

  // --- SQL: "KAL_PARAM_BASES_MODIFTRADUC", one row ----------------------------------
  bool DeclarerStructureSQL(const TAssociationStructuresSQL& AAssociation, TStructureTable* AStructure) override;
  void RemplirValeursSQL(const TDictionnaireStructureChamp& ADictionnaire, int32_t ALigne) override;
  int32_t NombreLignesSQL() override { return 1; }

 private:
  const std::vector<TColonneParametreSQL>& ColonnesSQL();
  std::vector<TColonneParametreSQL> FColonnesSQL;
};

}  // namespace ks
