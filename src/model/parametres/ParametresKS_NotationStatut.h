// The grading and teacher-status parameters of a planning base.
//
// TParametresNotation: the top of the grading scale (BaremeNotation: 20
// means marks out of 20), how grading services and their sub-services are
// shown, and the hint text of make-up credits. Setters 0 to 8 in the order
// of the interface, argument "A" + the value's name; none announces.
//
// TParametresStatutProfesseur: the defaults and thresholds of teachers'
// statuses and service quotas (months of work, the T3 minimum, the T1
// cycle, the HSS and HSA thresholds and maxima, in minutes but the months
// and the cycle). Its seven recorded setters stand at positions 0 to 6 of
// IParametresStatutProfesseurRW but record the numbers 2 to 8, which the
// replay answers (0, 1 and past 8 do nothing). AncienApportEnAnnuel and
// AncienApportParDefautProfesseur are kept for the clients: their setters
// save the rollback image only. None announces.
//
// Image bytes: grading: BaremeNotation Integer (4), the seven Booleans (1
// each), HintRattrapage string (Integer byte count, UTF-8); statuses: the
// seven recorded Integers (4 each); the statuses' rollback image adds
// AncienApportEnAnnuel (1) and AncienApportParDefautProfesseur (4).
//
// Threads: the base's (main) thread. Ownership: the base owns the sets.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "database/formats/NetDatabaseFormatter.h"
#include "model/parametres/CadreParametresKS.h"
#include "model/parametres/NotationModele.h"
#include "model/parametres/StatutProfesseurModele.h"

namespace ks {

// --- grading ----------------------------------------------------------------------------

struct IParametresNotation : virtual IInterface {
  KS_INTERFACE(IParametresNotation, "{83D5F0A1-6C27-4E49-9B13-D0A7E5C26B84}")
  virtual int32_t GetBaremeNotation() = 0;
  virtual bool GetProfService() = 0;
  virtual bool GetMoyenneMatiere() = 0;
  virtual bool GetAvecSousService() = 0;
  virtual bool GetMoyenneSousService() = 0;
  virtual bool GetAppreciationSousService() = 0;
  virtual bool GetProfSousService() = 0;
  virtual bool GetMatiereSousService() = 0;
  virtual QString GetHintRattrapage() = 0;

 protected:
  ~IParametresNotation() = default;
};

// The setters, numbered from 0 in this order.
struct IParametresNotationRW : virtual IParametresNotation {
  KS_INTERFACE(IParametresNotationRW, "{1F6B2C93-E04A-4D87-A5C0-38E9B71D4F26}")
  virtual void SetBaremeNotation(int32_t ABaremeNotation) = 0;
  virtual void SetProfService(bool AProfService) = 0;
  virtual void SetMoyenneMatiere(bool AMoyenneMatiere) = 0;
  virtual void SetAvecSousService(bool AAvecSousService) = 0;
  virtual void SetMoyenneSousService(bool AMoyenneSousService) = 0;
  virtual void SetAppreciationSousService(bool AAppreciationSousService) = 0;
  virtual void SetProfSousService(bool AProfSousService) = 0;
  virtual void SetMatiereSousService(bool AMatiereSousService) = 0;
  virtual void SetHintRattrapage(const QString& AHintRattrapage) = 0;

 protected:
  ~IParametresNotationRW() = default;
};

class TParametresNotation_ : public TParametresBaseKS, public virtual IParametresNotationRW {
  KS_CLASSE_DECLAREE(TParametresNotation_, TParametresBaseKS)
  KS_INTERFACES(IParametresNotation, IParametresNotationRW)
 public:
  enum : uint32_t {
    cSetBaremeNotation,
    cSetProfService,
    cSetMoyenneMatiere,
    cSetAvecSousService,
    cSetMoyenneSousService,
    cSetAppreciationSousService,
    cSetProfSousService,
    cSetMatiereSousService,
    cSetHintRattrapage,
    cNombreSettersNotation
  };

  int32_t GetBaremeNotation() override { return FBaremeNotation; }
  bool GetProfService() override { return FProfService; }
  bool GetMoyenneMatiere() override { return FMoyenneMatiere; }
  bool GetAvecSousService() override { return FAvecSousService; }
  bool GetMoyenneSousService() override { return FMoyenneSousService; }
  bool GetAppreciationSousService() override { return FAppreciationSousService; }
  bool GetProfSousService() override { return FProfSousService; }
  bool GetMatiereSousService() override { return FMatiereSousService; }
  QString GetHintRattrapage() override { return FHintRattrapage; }

  void SetBaremeNotation(int32_t ABaremeNotation) override;
  void SetProfService(bool AProfService) override;
  void SetMoyenneMatiere(bool AMoyenneMatiere) override;
  void SetAvecSousService(bool AAvecSousService) override;
  void SetMoyenneSousService(bool AMoyenneSousService) override;
  void SetAppreciationSousService(bool AAppreciationSousService) override;
  void SetProfSousService(bool AProfSousService) override;
  void SetMatiereSousService(bool AMatiereSousService) override;
  void SetHintRattrapage(const QString& AHintRattrapage) override;

  void Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  void Deserialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  void AppliquerParametreModifie(uint32_t ANumeroSetter, const TDictionnaireParametres& AParametres) override;

 protected:
  int32_t FBaremeNotation = 0;
  bool FProfService = false;
  bool FMoyenneMatiere = false;
  bool FAvecSousService = false;
  bool FMoyenneSousService = false;
  bool FAppreciationSousService = false;
  bool FProfSousService = false;
  bool FMatiereSousService = false;
  QString FHintRattrapage;
};

class TParametresNotation : public TParametresNotation_,
                            public virtual IGestionStructureParam,
                            public virtual INotationModele {
  KS_CLASSE_DECLAREE(TParametresNotation, TParametresNotation_)
  KS_INTERFACES(IGestionStructureParam, INotationModele)
 public:
  // What the tables read (INotationModele).
  int32_t BaremeNotation() override { return GetBaremeNotation(); }
  bool AppreciationSousService() override { return GetAppreciationSousService(); }

  // APays: the program's distribution country (the scale is 20 in France, 30 elsewhere).
  explicit TParametresNotation(TypePaysDistribution APays = PaysDistributionProgramme()) : FPays(APays) {}

  // The scale of the country, every switch True but AppreciationSousService,
  // the hint "ECTS accordés sur la base de la moyenne générale".
  void InitialiserValeursParDefaut() override;

  // --- SQL: "KAL_PARAM_BASES_NOTATION", one row -------------------------------------
  bool DeclarerStructureSQL(const TAssociationStructuresSQL& AAssociation, TStructureTable* AStructure) override;
  void RemplirValeursSQL(const TDictionnaireStructureChamp& ADictionnaire, int32_t ALigne) override;
  int32_t NombreLignesSQL() override { return 1; }

 private:
  const std::vector<TColonneParametreSQL>& ColonnesSQL();
  TypePaysDistribution FPays;
  std::vector<TColonneParametreSQL> FColonnesSQL;
};

// --- teacher statuses -------------------------------------------------------------------

struct IParametresStatutProfesseur : virtual IInterface {
  KS_INTERFACE(IParametresStatutProfesseur, "{C27A94E6-0D53-4B18-86FA-5E1B3C0D9A72}")
  virtual int32_t GetNbMoisParDefaut() = 0;
  virtual int32_t GetT3MinParDefaut() = 0;
  virtual int32_t GetCycleT1() = 0;
  virtual int32_t GetSeuilHSS() = 0;
  virtual int32_t GetMaxHSS() = 0;
  virtual int32_t GetSeuilHSA() = 0;
  virtual int32_t GetMaxHSA() = 0;
  virtual bool GetAncienApportEnAnnuel() = 0;
  virtual int32_t GetAncienApportParDefautProfesseur() = 0;

 protected:
  ~IParametresStatutProfesseur() = default;
};

// The setters in this order; the seven first record the numbers 2 to 8.
struct IParametresStatutProfesseurRW : virtual IParametresStatutProfesseur {
  KS_INTERFACE(IParametresStatutProfesseurRW, "{5B0E8D37-A162-4F9C-B4D8-97C2F6A01E53}")
  virtual void SetNbMoisParDefaut(int32_t ANbMoisParDefaut) = 0;
  virtual void SetT3MinParDefaut(int32_t AT3MinParDefaut) = 0;
  virtual void SetCycleT1(int32_t ACycleT1) = 0;
  virtual void SetSeuilHSS(int32_t ASeuilHSS) = 0;
  virtual void SetMaxHSS(int32_t AMaxHSS) = 0;
  virtual void SetSeuilHSA(int32_t ASeuilHSA) = 0;
  virtual void SetMaxHSA(int32_t AMaxHSA) = 0;
  virtual void SetAncienApportEnAnnuel(bool AAncienApportEnAnnuel) = 0;
  virtual void SetAncienApportParDefautProfesseur(int32_t AAncienApportParDefautProfesseur) = 0;

 protected:
  ~IParametresStatutProfesseurRW() = default;
};

class TParametresStatutProfesseur_ : public TParametresBaseKS, public virtual IParametresStatutProfesseurRW {
  KS_CLASSE_DECLAREE(TParametresStatutProfesseur_, TParametresBaseKS)
  KS_INTERFACES(IParametresStatutProfesseur, IParametresStatutProfesseurRW)
 public:
  // The recorded numbers.
  enum : uint32_t {
    cSetNbMoisParDefaut = 2,
    cSetT3MinParDefaut,
    cSetCycleT1,
    cSetSeuilHSS,
    cSetMaxHSS,
    cSetSeuilHSA,
    cSetMaxHSA,
    cFinSettersStatutProfesseur
  };

  int32_t GetNbMoisParDefaut() override { return FNbMoisParDefaut; }
  int32_t GetT3MinParDefaut() override { return FT3MinParDefaut; }
  int32_t GetCycleT1() override { return FCycleT1; }
  int32_t GetSeuilHSS() override { return FSeuilHSS; }
  int32_t GetMaxHSS() override { return FMaxHSS; }
  int32_t GetSeuilHSA() override { return FSeuilHSA; }
  int32_t GetMaxHSA() override { return FMaxHSA; }
  bool GetAncienApportEnAnnuel() override { return FAncienApportEnAnnuel; }
  int32_t GetAncienApportParDefautProfesseur() override { return FAncienApportParDefautProfesseur; }

  void SetNbMoisParDefaut(int32_t ANbMoisParDefaut) override;
  void SetT3MinParDefaut(int32_t AT3MinParDefaut) override;
  void SetCycleT1(int32_t ACycleT1) override;
  void SetSeuilHSS(int32_t ASeuilHSS) override;
  void SetMaxHSS(int32_t AMaxHSS) override;
  void SetSeuilHSA(int32_t ASeuilHSA) override;
  void SetMaxHSA(int32_t AMaxHSA) override;
  void SetAncienApportEnAnnuel(bool AAncienApportEnAnnuel) override;
  void SetAncienApportParDefautProfesseur(int32_t AAncienApportParDefautProfesseur) override;

  void Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  void Deserialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  void SerialiserRollback(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  void DeserialiserRollback(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  void AppliquerParametreModifie(uint32_t ANumeroSetter, const TDictionnaireParametres& AParametres) override;

 protected:
  int32_t FNbMoisParDefaut = 0;
  int32_t FT3MinParDefaut = 0;
  int32_t FCycleT1 = 0;
  int32_t FSeuilHSS = 0;
  int32_t FMaxHSS = 0;
  int32_t FSeuilHSA = 0;
  int32_t FMaxHSA = 0;
  bool FAncienApportEnAnnuel = false;
  int32_t FAncienApportParDefautProfesseur = 0;
};

class TParametresStatutProfesseur : public TParametresStatutProfesseur_,
                                    public virtual IGestionStructureParam,
                                    public virtual IStatutProfesseurModele {
  KS_CLASSE_DECLAREE(TParametresStatutProfesseur, TParametresStatutProfesseur_)
  KS_INTERFACES(IGestionStructureParam, IStatutProfesseurModele)
 public:
  // What the tables read (IStatutProfesseurModele).
  int32_t NbMoisParDefaut() override { return GetNbMoisParDefaut(); }
  int32_t T3MinParDefaut() override { return GetT3MinParDefaut(); }

  // 12 months, T3 11090, cycle 3, HSS 2100 and 180, HSA 86100 and 7800,
  // former contributions yearly, 0.
  void InitialiserValeursParDefaut() override;

  // --- SQL: "KAL_PARAM_BASES_STATUTENS", one row (the seven recorded values) --------
  bool DeclarerStructureSQL(const TAssociationStructuresSQL& AAssociation, TStructureTable* AStructure) override;
  void RemplirValeursSQL(const TDictionnaireStructureChamp& ADictionnaire, int32_t ALigne) override;
  int32_t NombreLignesSQL() override { return 1; }

 private:
  const std::vector<TColonneParametreSQL>& ColonnesSQL();
  std::vector<TColonneParametreSQL> FColonnesSQL;
};

}  // namespace ks
