// The configuration parameters of a planning base: the switches that change
// how the base is managed as a whole (headcounts from the students or
// entered, modules and curricula, internships, the apprenticeship-centre
// mode, links between parts of groups), how long course-operation journals
// are kept, the default calling code of SMS, the currency of hourly costs,
// the kind of the grid's labels, the largest attachment and the
// publication's HTML file.
//
// Values, in setter order (number, recorded argument, event key):
//   0 LienSelonElevesAutresClasses "ALienSelonElevesAutresClasses" "LIENSAUTRESCLASSES"
//   1 ModulesEtCursusActives "AModulesEtCursusActives"      2 SuiviModificationPageHTML "ASuiviModificationPageHTML"
//   3 CFAActive "ACFAActive"      4 NomEtablissementSPR "ANomEtablissementSPR"      5 NomFichierHTML "ANomFichierHTML"
//   6 GestionParEleves "AGestionParEleves" "GESTELEVES"      7 GestionEffectif "AGestionEffectif" "GESTEFFECTIF"
//   8 ConserverTrace "AConserverTrace"      9 JoursConservationJournaux "AJoursConservationJournaux"
//  10 IndicatifSMSDefaut "AIndicatifSMSDefaut"      11 GestionDesStages "AGestionDesStages" "GESTSTAGES"
//  12 DeviseCoutHoraire "ADeviseCoutHoraire"      13 GenreLibelleGrille "AGenreLibelleGrille"
//  14 TailleMaximalePieceJointe "ATailleMaximalePieceJointe" (kilobytes)
//  15 OldEffectifDesCoursCalcule, 16 BaseConsultable: kept for the clients;
//     their setters save the rollback image only (no command, no event), and
//     a replayed change of either number does nothing.
//
// Image bytes (binary formatter): Booleans 0-3 (1 byte each), the two
// strings (Integer byte count, UTF-8), Booleans 6-8, JoursConservationJournaux
// Cardinal (4), IndicatifSMSDefaut string, GestionDesStages Boolean,
// DeviseCoutHoraire and GenreLibelleGrille Integers (4 each),
// TailleMaximalePieceJointe Integer (4). The rollback image adds
// OldEffectifDesCoursCalcule and BaseConsultable (1 byte each).
//
// Threads: the base's (main) thread. Ownership: the base owns the set.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "database/formats/NetDatabaseFormatter.h"
#include "model/parametres/ConfigurationModele.h"
#include "model/parametres/CadreParametresKS.h"
#include "model/parametres/TypesParametres.h"

namespace ks {

struct IParametresConfiguration : virtual IInterface {
  KS_INTERFACE(IParametresConfiguration, "{5E8D2B47-1A6C-4F39-9E02-B7C4A13D6F58}")
  virtual bool GetLienSelonElevesAutresClasses() = 0;
  virtual bool GetModulesEtCursusActives() = 0;
  virtual bool GetSuiviModificationPageHTML() = 0;
  virtual bool GetCFAActive() = 0;
  virtual QString GetNomEtablissementSPR() = 0;
  virtual QString GetNomFichierHTML() = 0;
  virtual bool GetGestionParEleves() = 0;
  virtual bool GetGestionEffectif() = 0;
  virtual bool GetConserverTrace() = 0;
  virtual uint32_t GetJoursConservationJournaux() = 0;
  virtual QString GetIndicatifSMSDefaut() = 0;
  virtual bool GetGestionDesStages() = 0;
  virtual TypeDevise GetDeviseCoutHoraire() = 0;
  virtual TypeGenreLibelleGrille GetGenreLibelleGrille() = 0;
  virtual int32_t GetTailleMaximalePieceJointe() = 0;
  virtual bool GetOldEffectifDesCoursCalcule() = 0;
  virtual bool GetBaseConsultable() = 0;

 protected:
  ~IParametresConfiguration() = default;
};

// The setters, numbered from 0 in this order.
struct IParametresConfigurationRW : virtual IParametresConfiguration {
  KS_INTERFACE(IParametresConfigurationRW, "{A37C91E4-6B2D-4D85-8F1A-2C9E5B70D4E3}")
  virtual void SetLienSelonElevesAutresClasses(bool ALienSelonElevesAutresClasses) = 0;
  virtual void SetModulesEtCursusActives(bool AModulesEtCursusActives) = 0;
  virtual void SetSuiviModificationPageHTML(bool ASuiviModificationPageHTML) = 0;
  virtual void SetCFAActive(bool ACFAActive) = 0;
  virtual void SetNomEtablissementSPR(const QString& ANomEtablissementSPR) = 0;
  virtual void SetNomFichierHTML(const QString& ANomFichierHTML) = 0;
  virtual void SetGestionParEleves(bool AGestionParEleves) = 0;
  virtual void SetGestionEffectif(bool AGestionEffectif) = 0;
  virtual void SetConserverTrace(bool AConserverTrace) = 0;
  virtual void SetJoursConservationJournaux(uint32_t AJoursConservationJournaux) = 0;
  virtual void SetIndicatifSMSDefaut(const QString& AIndicatifSMSDefaut) = 0;
  virtual void SetGestionDesStages(bool AGestionDesStages) = 0;
  virtual void SetDeviseCoutHoraire(TypeDevise ADeviseCoutHoraire) = 0;
  virtual void SetGenreLibelleGrille(TypeGenreLibelleGrille AGenreLibelleGrille) = 0;
  virtual void SetTailleMaximalePieceJointe(int32_t ATailleMaximalePieceJointe) = 0;
  virtual void SetOldEffectifDesCoursCalcule(bool AOldEffectifDesCoursCalcule) = 0;
  virtual void SetBaseConsultable(bool ABaseConsultable) = 0;

 protected:
  ~IParametresConfigurationRW() = default;
};

class TParametresConfiguration_ : public TParametresBaseKS,
                                  public virtual IParametresConfigurationRW,
                                  public virtual IConfigurationModele {
  KS_CLASSE_DECLAREE(TParametresConfiguration_, TParametresBaseKS)
  KS_INTERFACES(IParametresConfiguration, IParametresConfigurationRW, IConfigurationModele)
 public:
  enum : uint32_t {
    cSetLienSelonElevesAutresClasses,
    cSetModulesEtCursusActives,
    cSetSuiviModificationPageHTML,
    cSetCFAActive,
    cSetNomEtablissementSPR,
    cSetNomFichierHTML,
    cSetGestionParEleves,
    cSetGestionEffectif,
    cSetConserverTrace,
    cSetJoursConservationJournaux,
    cSetIndicatifSMSDefaut,
    cSetGestionDesStages,
    cSetDeviseCoutHoraire,
    cSetGenreLibelleGrille,
    cSetTailleMaximalePieceJointe,
    cSetOldEffectifDesCoursCalcule,
    cSetBaseConsultable,
    cNombreSettersConfiguration
  };

  bool GetLienSelonElevesAutresClasses() override { return FLienSelonElevesAutresClasses; }
  bool GetModulesEtCursusActives() override { return FModulesEtCursusActives; }
  bool GetSuiviModificationPageHTML() override { return FSuiviModificationPageHTML; }
  bool GetCFAActive() override { return FCFAActive; }
  // What the tables read (families of apprentice training centres, new teachers).
  bool CFAActive() override { return FCFAActive; }
  QString IndicatifSMSDefaut() override { return FIndicatifSMSDefaut; }
  TypeDevise DeviseCoutHoraire() override { return FDeviseCoutHoraire; }
  bool ConserverTrace() override { return FConserverTrace; }
  uint32_t JoursConservationJournaux() override { return FJoursConservationJournaux; }
  QString GetNomEtablissementSPR() override { return FNomEtablissementSPR; }
  QString GetNomFichierHTML() override { return FNomFichierHTML; }
  bool GetGestionParEleves() override { return FGestionParEleves; }
  bool GetGestionEffectif() override { return FGestionEffectif; }
  bool GetConserverTrace() override { return FConserverTrace; }
  uint32_t GetJoursConservationJournaux() override { return FJoursConservationJournaux; }
  QString GetIndicatifSMSDefaut() override { return FIndicatifSMSDefaut; }
  bool GetGestionDesStages() override { return FGestionDesStages; }
  TypeDevise GetDeviseCoutHoraire() override { return FDeviseCoutHoraire; }
  TypeGenreLibelleGrille GetGenreLibelleGrille() override { return FGenreLibelleGrille; }
  int32_t GetTailleMaximalePieceJointe() override { return FTailleMaximalePieceJointe; }
  bool GetOldEffectifDesCoursCalcule() override { return FOldEffectifDesCoursCalcule; }
  bool GetBaseConsultable() override { return FBaseConsultable; }

  void SetLienSelonElevesAutresClasses(bool ALienSelonElevesAutresClasses) override;
  void SetModulesEtCursusActives(bool AModulesEtCursusActives) override;
  void SetSuiviModificationPageHTML(bool ASuiviModificationPageHTML) override;
  void SetCFAActive(bool ACFAActive) override;
  void SetNomEtablissementSPR(const QString& ANomEtablissementSPR) override;
  void SetNomFichierHTML(const QString& ANomFichierHTML) override;
  void SetGestionParEleves(bool AGestionParEleves) override;
  void SetGestionEffectif(bool AGestionEffectif) override;
  void SetConserverTrace(bool AConserverTrace) override;
  void SetJoursConservationJournaux(uint32_t AJoursConservationJournaux) override;
  void SetIndicatifSMSDefaut(const QString& AIndicatifSMSDefaut) override;
  void SetGestionDesStages(bool AGestionDesStages) override;
  void SetDeviseCoutHoraire(TypeDevise ADeviseCoutHoraire) override;
  void SetGenreLibelleGrille(TypeGenreLibelleGrille AGenreLibelleGrille) override;
  void SetTailleMaximalePieceJointe(int32_t ATailleMaximalePieceJointe) override;
  void SetOldEffectifDesCoursCalcule(bool AOldEffectifDesCoursCalcule) override;
  void SetBaseConsultable(bool ABaseConsultable) override;

  void Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  void Deserialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  void SerialiserRollback(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  void DeserialiserRollback(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  void AppliquerParametreModifie(uint32_t ANumeroSetter, const TDictionnaireParametres& AParametres) override;

 protected:
  bool FLienSelonElevesAutresClasses = false;
  bool FModulesEtCursusActives = false;
  bool FSuiviModificationPageHTML = false;
  bool FCFAActive = false;
  QString FNomEtablissementSPR;
  QString FNomFichierHTML;
  bool FGestionParEleves = false;
  bool FGestionEffectif = false;
  bool FConserverTrace = false;
  uint32_t FJoursConservationJournaux = 0;
  QString FIndicatifSMSDefaut;
  bool FGestionDesStages = false;
  TypeDevise FDeviseCoutHoraire = TypeDevise::DCH_Euro;
  TypeGenreLibelleGrille FGenreLibelleGrille = TypeGenreLibelleGrille::glg_Horaire;
  int32_t FTailleMaximalePieceJointe = 0;
  bool FOldEffectifDesCoursCalcule = false;
  bool FBaseConsultable = false;
};

class TParametresConfiguration : public TParametresConfiguration_, public virtual IGestionStructureParam {
  KS_CLASSE_DECLAREE(TParametresConfiguration, TParametresConfiguration_)
  KS_INTERFACES(IGestionStructureParam)
 public:
  // APays: the program's distribution country; ARepertoireProgramme: the
  // folder of the program's executable, with its final separator.
  explicit TParametresConfiguration(TypePaysDistribution APays = PaysDistributionProgramme(),
                                    const QString& ARepertoireProgramme = RepertoireProgrammeConfiguration());

  // The defaults of a new base, assigned directly (no command, no event):
  // GestionParEleves, GestionDesStages and OldEffectifDesCoursCalcule True,
  // the other switches False, 5 days of journals, 5000 kilobytes, euros,
  // hours, the calling code of the country ("+39" Italy, "+44" England, "+33"
  // elsewhere) and NomFichierHTML (NomFichierHTMLParDefaut).
  void InitialiserValeursParDefaut() override;
  // The program's folder, "Dossier_HTML/", the base file's name without its
  // extension nor trailing blanks (empty without base file), "/index.htm".
  QString NomFichierHTMLParDefaut();

  // --- SQL: "KAL_PARAM_BASES_CONFIG", one row ----------------------------------------
  bool DeclarerStructureSQL(const TAssociationStructuresSQL& AAssociation, TStructureTable* AStructure) override;
  void RemplirValeursSQL(const TDictionnaireStructureChamp& ADictionnaire, int32_t ALigne) override;
  int32_t NombreLignesSQL() override { return 1; }

  // The folder of the program's executable (RepertoireExecutable).
  static QString RepertoireProgrammeConfiguration();

 private:
  const std::vector<TColonneParametreSQL>& ColonnesSQL();

  TypePaysDistribution FPays;
  QString FRepertoireProgramme;
  std::vector<TColonneParametreSQL> FColonnesSQL;
};

}  // namespace ks
