// The planning's parameter blocks: how each of the 20 parameter sets of a
// planning base is stored in the parameter section of its base file
// (NetFichierParametresKS.h gives the section's order).
//
// Every block begins with its name (text: signed 32-bit byte count, then the
// characters); reading checks it (TNetParametresBase::Lire). Widths: Boolean
// and byte 1, Integer / Cardinal / enumeration 4 (little-endian), date and
// Double 8, week set 8 (its Int64), integer list as a signed 32-bit count
// then the values. "v" below is the data version of the file being read;
// "v < 11" compares its first number, "v < 11.0.0" its first three.
//
// Blocks that store their set whole (the set's Serialiser, read back by its
// DeserialiserPersistance): "PRMARCHV", "PRMSAUV", "PRMSAUVMONO" (on
// TCustomNetParametresSauvegardeArchivage), "PRMEXPICAL", "PRMEXPVELMARA",
// "PRMEXPSQL", "PRMEXPTXT", "PRMIMPSQL", "PRMIMPTXT" (on
// TCustomNetParametresAuto). Every build writes the set itself, so a change
// of archive or backup settings is always saved.
//
// Blocks with a layout of their own (after the name):
//  "CFG": LienSelonElevesAutresClasses, ModulesEtCursusActives,
//    SuiviModificationPageHTML, CFAActive (1 each), NomFichierHTML (text),
//    GestionParEleves, GestionEffectif, ConserverTrace (1 each),
//    JoursConservationJournaux (4), two reserved Integers (written back as
//    read, 0 in a new base), IndicatifSMSDefaut (text, normalised on
//    reading), OldEffectifDesCoursCalcule (1, always written 1); from
//    10.0.0 GestionDesStages (1), DeviseCoutHoraire (4); from 11.0.0
//    GenreLibelleGrille (4, low byte); from 12.0.0 TailleMaximalePieceJointe (4).
//  "DP": Activation (1), Debut, Fin, Duree (4 each), GenresRessources (4,
//    Cardinal), RegroupementAutourDP (1), EspacementMinimumProfesseur,
//    EspacementMinimumClasse, PlaceDemiJournee (4 each), then per break 1
//    to 4 PauseActive (1) and PausePlace (1). Corrected after reading (L
//    the day's last place): a start or half-day place outside 0..L takes
//    the other (both outside: the default start for both); an end not
//    after the start or past L the default end; a break place past L turns
//    the four breaks off at place 0.
//  "TPS": PremiereDate (8), DomaineVerrouillage (8), ClotureAutomatique
//    (1), working days (4, Cardinal), DateMajSMS (8), PlacesParJour (4),
//    HeuresParJour (4). A grid that is not sound (VerifierGrilleTemps) is
//    the block's read error: nothing of the block is stored.
//  "SIT": GenreActivation (4), per pause 1 to 3 ActivationPause (1) and
//    PositionPause (4), then MaxChangements of teachers and of students (4 each).
//  "STPR": eight Integers: AncienApportParDefautProfesseur, NbMoisParDefaut,
//    T3MinParDefaut, CycleT1, SeuilHSS, MaxHSS, SeuilHSA, MaxHSA; below
//    11.0.0 all but the 2nd and 4th are hundredths of an hour, read as minutes.
//  "Notation": from 11 BaremeNotation (4); from 12 ProfService,
//    MoyenneMatiere, AvecSousService, MoyenneSousService,
//    AppreciationSousService, ProfSousService, MatiereSousService (1 each);
//    from 12.0.1 HintRattrapage (text).
//  "PROPRIETES": DateDerniereModification (8), the marker AB CD EF FF,
//    CarteIdentite (text); from 11 VersionHebergee (1), OptionsVS (4,
//    Cardinal), VerificationBaseNecessaire (1), set to true when the file
//    itself is below 12.0.2.
//  "INDISPO": four integer lists: IndispoParDefautProfesseur,
//    VoeuParDefautProfesseur, IndispoParDefautClasse, VoeuParDefautClasse.
//  "LIBH": per place 0 to L, its start label then its end label: text,
//    VisibleEcranZol, VisibleImpressionZol, VisibleEcranPlanning,
//    VisibleImpressionPlanning (1 each). Below 10.0.0 a label is 16 raw bytes
//    (short string of 6, 14 bytes, then f1 f2 giving the four flags f1 f2 f1
//    f2), below 12.0.0 18 raw bytes (short string, four flags). With a grid
//    conversion under way the labels of the former grid are read and placed
//    on the new one. Visibilities normalised after reading.
//  "LIBS": per hour of the day (of the former grid under a conversion):
//    text and four flags; below 12.0.0 18 raw bytes as for "LIBH".
//  "ModifTraduction": AvecRemplacement (1); below 11.0 followed by a count
//    and that many pairs of texts (default, changed value), each added as a
//    row of the translation changes.
//
// Threads: the base's (main) thread. Ownership: as TNetParametresBase.
#pragma once

#include <QString>

#include "database/netbase/NetParametresBase.h"

namespace ks {

class TBaseXiKS;
class TNetBaseKS;
class TParametresTemps;
class TGestionConversionGrilleHoraire;
struct TypeVersion;

// A block of the planning: its name, then LireContenu / EcrireContenu.
class TNetParametresBaseKS : public TNetParametresBase {
  KS_CLASSE_DECLAREE(TNetParametresBaseKS, TNetParametresBase)
 public:
  using TNetParametresBase::TNetParametresBase;

  void Lire(IFormatter* AFormateur) override;
  void Ecrire(IFormatter* AFormateur) override;

 protected:
  virtual void LireContenu(IFormatter* AFormateur) = 0;
  virtual void EcrireContenu(IFormatter* AFormateur) = 0;

  // The data version of the file read (empty without base), the file's own version.
  TypeVersion VersionDonnees() const;
  TypeVersion VersionFichier() const;
  TBaseXiKS* BaseXiKS() const;
  TParametresTemps* Temps() const;
  // The grid conversion under way; nil when none.
  TGestionConversionGrilleHoraire* Conversion() const;
};

// A block that stores its set whole.
class TNetParametresEnsembleKS : public TNetParametresBaseKS {
  KS_CLASSE_DECLAREE(TNetParametresEnsembleKS, TNetParametresBaseKS)
 public:
  using TNetParametresBaseKS::TNetParametresBaseKS;

 protected:
  void LireContenu(IFormatter* AFormateur) override;
  void EcrireContenu(IFormatter* AFormateur) override;
};

#define KS_NET_PARAMETRES_KS(Classe, Parent) \
  class Classe : public Parent {             \
    KS_CLASSE(Classe, Parent)                \
   public:                                   \
    using Parent::Parent;                    \
  };
KS_NET_PARAMETRES_KS(TCustomNetParametresSauvegardeArchivage, TNetParametresEnsembleKS)
KS_NET_PARAMETRES_KS(TCustomNetParametresAuto, TNetParametresEnsembleKS)
KS_NET_PARAMETRES_KS(TNetParametresArchivage, TCustomNetParametresSauvegardeArchivage)
KS_NET_PARAMETRES_KS(TNetParametresSauvegarde, TCustomNetParametresSauvegardeArchivage)
KS_NET_PARAMETRES_KS(TNetParametresSauvegardeMonoposte, TCustomNetParametresSauvegardeArchivage)
KS_NET_PARAMETRES_KS(TNetParametresExportICAL, TCustomNetParametresAuto)
KS_NET_PARAMETRES_KS(TNetParametresExportVelmara, TCustomNetParametresAuto)
KS_NET_PARAMETRES_KS(TNetParametresExportSQL, TCustomNetParametresAuto)
KS_NET_PARAMETRES_KS(TNetParametresExportTexte, TCustomNetParametresAuto)
KS_NET_PARAMETRES_KS(TNetParametresImportSQL, TCustomNetParametresAuto)
KS_NET_PARAMETRES_KS(TNetParametresImportTexte, TCustomNetParametresAuto)
#undef KS_NET_PARAMETRES_KS

#define KS_NET_PARAMETRES_DISPOSITION_KS(Classe)                 \
  class Classe : public TNetParametresBaseKS {                   \
    KS_CLASSE(Classe, TNetParametresBaseKS)                      \
   public:                                                       \
    using TNetParametresBaseKS::TNetParametresBaseKS;            \
                                                                 \
   protected:                                                    \
    void LireContenu(IFormatter* AFormateur) override;           \
    void EcrireContenu(IFormatter* AFormateur) override;         \
  };
KS_NET_PARAMETRES_DISPOSITION_KS(TNetParametresDemiPension)
KS_NET_PARAMETRES_DISPOSITION_KS(TNetParametresTemps)
KS_NET_PARAMETRES_DISPOSITION_KS(TNetParametresSite)
KS_NET_PARAMETRES_DISPOSITION_KS(TNetParametresStatutProfesseur)
KS_NET_PARAMETRES_DISPOSITION_KS(TNetParametresNotation)
KS_NET_PARAMETRES_DISPOSITION_KS(TNetParametresProprietes)
KS_NET_PARAMETRES_DISPOSITION_KS(TNetParametresLibelleHeure)
KS_NET_PARAMETRES_DISPOSITION_KS(TNetParametresLibelleSequence)
KS_NET_PARAMETRES_DISPOSITION_KS(TNetParametresModificationTraduction)
#undef KS_NET_PARAMETRES_DISPOSITION_KS

class TNetParametresConfiguration : public TNetParametresBaseKS {
  KS_CLASSE_DECLAREE(TNetParametresConfiguration, TNetParametresBaseKS)
 public:
  using TNetParametresBaseKS::TNetParametresBaseKS;

 protected:
  void LireContenu(IFormatter* AFormateur) override;
  void EcrireContenu(IFormatter* AFormateur) override;

 private:
  int32_t FReserve1 = 0;
  int32_t FReserve2 = 0;
};

class TNetParametresIndispoParDefaut : public TNetParametresBaseKS {
  KS_CLASSE_DECLAREE(TNetParametresIndispoParDefaut, TNetParametresBaseKS)
 public:
  using TNetParametresBaseKS::TNetParametresBaseKS;
  // The four lists brought to the new grid when a conversion is under way
  // (a place followed by the next one converts as that interval, every
  // place of the result kept; any other alone, kept when it has a
  // counterpart); nothing otherwise.
  void ConvertirGrille();

 protected:
  void LireContenu(IFormatter* AFormateur) override;
  void EcrireContenu(IFormatter* AFormateur) override;
};

// The maker of the block of each name (BlocsParametresKS).
Detenu<TNetParametresBase> CreerNetParametresKS(TNetBaseKS* ABase, TParametresBase* AParametres, const QString& ANom);

// The readers of the layouts that files before 11 (and the iCalendar
// export of 11) carried, for the parameter section; AParametres the set,
// AVersion the data version. They read no block name but the last one.
//  - archive: ArchivageActif (1), HeureArchivage (8), NombreArchivesMax (4),
//    RepertoireArchivage (text, trimmed), DateProchainArchivage (8), one
//    byte for AvecPhoto, AvecDocJoint and AvecLettreType alike;
//  - backup (single-station: AMonoposte): SauvegardeActive (1), a former
//    period code (4) giving FrequenceSauvegarde, RepertoireSauvegarde (text,
//    trimmed), a date (8) dropped; DateDerniereSauvegarde 0;
//  - export to the sibling product: Repertoire, Actif, Frequence (1),
//    Heure, Intervalle, GestionGroupe (1);
//  - iCalendar: per kind stored (8 below 10, 11 in 10) Repertoire,
//    NomFichier, Extension, Actif, Frequence (1), Heure, Intervalle,
//    NomFichierAvecUID, NomFichierAvecCleUnique;
//  - text export: per kind (12 below 10, 16 in 10) NomFormat, Repertoire,
//    NomFichier, Extension, Actif, Frequence (1), Heure, Intervalle;
//  - text import: per kind (13 below 10, 17 in 10) NomFormat, Repertoire,
//    Actif, Frequence (1), Heure, Intervalle;
//  - SQL export: Repertoire, Actif, Frequence (1), Heure, Intervalle, Format
//    (1), NomFichier, then Encodage (1) in 10 (below: UTF-8);
//  - iCalendar of 11: the name "PRMEXPICAL", then for the 17 kinds
//    ProfesseurImp to MatiereImp each value in turn for all kinds:
//    Repertoire, NomFichier, Extension (texts), Actif (1), Frequence (4, low
//    byte), Heure (8), Intervalle (4), NomFichierAvecUID, NomFichierAvecCleUnique (1).
void LireArchivageAvant11(IFormatter* AFormateur, TParametresBase* AParametres);
void LireSauvegardeAvant11(IFormatter* AFormateur, TParametresBase* AParametres, bool AMonoposte);
void LireExportVelmaraAvant11(IFormatter* AFormateur, TParametresBase* AParametres);
void LireExportICALAvant11(IFormatter* AFormateur, TParametresBase* AParametres, const TypeVersion& AVersion);
void LireExportTexteAvant11(IFormatter* AFormateur, TParametresBase* AParametres, const TypeVersion& AVersion);
void LireImportTexteAvant11(IFormatter* AFormateur, TParametresBase* AParametres, const TypeVersion& AVersion);
void LireExportSQLAvant11(IFormatter* AFormateur, TParametresBase* AParametres, const TypeVersion& AVersion);
void LireExportICALVersion11(IFormatter* AFormateur, TNetParametresBase* ABloc);

// The backup frequency of a former period code.
int32_t FrequenceSauvegardeAvant11(uint32_t ACode, bool AMonoposte);

}  // namespace ks
