// The sequence labels of a grid labelled by sequences rather than hours: for
// each sequence of the day (one per hour, at most 24) a label and whether it
// is shown on timetable screens, printed on timetables, shown on planning
// screens and printed on plannings.
//
// The set reads the number of sequences of a day from the time parameters it
// is made with (a plain reference). What runs over the sequences of the day
// (defaults, visible lists, SQL rows) stops at the 24th; a sequence index out
// of 0..23 (getters, setters, replay) raises EIndiceParametreInvalide with
// nothing changed.
//
// Values (each per sequence 0..23), setter order and recorded arguments (no
// setter publishes an event): 0 Horaire ("AHeureHoraire" Integer, "AHoraire"),
// 1 VisibleEcranZol ("AHeureVisibleEcranZol", "AVisibleEcranZol"), 2
// VisibleImpressionZol, 3 VisibleEcranPlanning, 4 VisibleImpressionPlanning.
//
// Image bytes: the 24 labels (strings), then 24 Booleans of each flag in
// setter order, whatever the number of sequences. The rollback image is the same.
//
// SQL: "KAL_PARAM_BASES_LIBELSEQ", one row per sequence of the day, no primary key.
//
// Threads: the base's (main) thread.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "model/parametres/CadreParametresKS.h"

namespace ks {

class TParametresTemps;

// Sequences 0 to 23 (TypePlaceLibelleSequence).
inline constexpr int32_t cNombreSequencesLibelle = 24;

struct IParametresLibelleSequence : virtual IInterface {
  KS_INTERFACE(IParametresLibelleSequence, "{E51C8B36-0A27-4F9D-B4E3-6D2F9A1C7B08}")
  virtual QString GetHoraire(int32_t AHeure) = 0;
  virtual bool GetVisibleEcranZol(int32_t AHeure) = 0;
  virtual bool GetVisibleImpressionZol(int32_t AHeure) = 0;
  virtual bool GetVisibleEcranPlanning(int32_t AHeure) = 0;
  virtual bool GetVisibleImpressionPlanning(int32_t AHeure) = 0;

 protected:
  ~IParametresLibelleSequence() = default;
};

// The setters, numbered from 0 in this order.
struct IParametresLibelleSequenceRW : virtual IParametresLibelleSequence {
  KS_INTERFACE(IParametresLibelleSequenceRW, "{3A9F0D64-E72B-4C51-8F06-B4C8E1D3A927}")
  virtual void SetHoraire(int32_t AHeure, const QString& AHoraire) = 0;
  virtual void SetVisibleEcranZol(int32_t AHeure, bool AVisibleEcranZol) = 0;
  virtual void SetVisibleImpressionZol(int32_t AHeure, bool AVisibleImpressionZol) = 0;
  virtual void SetVisibleEcranPlanning(int32_t AHeure, bool AVisibleEcranPlanning) = 0;
  virtual void SetVisibleImpressionPlanning(int32_t AHeure, bool AVisibleImpressionPlanning) = 0;

 protected:
  ~IParametresLibelleSequenceRW() = default;
};

class TParametresLibelleSequence_ : public TParametresBaseKS, public virtual IParametresLibelleSequenceRW {
  KS_CLASSE_DECLAREE(TParametresLibelleSequence_, TParametresBaseKS)
  KS_INTERFACES(IParametresLibelleSequence, IParametresLibelleSequenceRW)
 public:
  enum : uint32_t {
    cSetHoraire,
    cSetVisibleEcranZol,
    cSetVisibleImpressionZol,
    cSetVisibleEcranPlanning,
    cSetVisibleImpressionPlanning,
    cNombreSettersLibelleSequence
  };
  static constexpr int cNombreVisibilites = 4;

  QString GetHoraire(int32_t AHeure) override;
  bool GetVisibleEcranZol(int32_t AHeure) override { return Visible(0, AHeure); }
  bool GetVisibleImpressionZol(int32_t AHeure) override { return Visible(1, AHeure); }
  bool GetVisibleEcranPlanning(int32_t AHeure) override { return Visible(2, AHeure); }
  bool GetVisibleImpressionPlanning(int32_t AHeure) override { return Visible(3, AHeure); }

  void SetHoraire(int32_t AHeure, const QString& AHoraire) override;
  void SetVisibleEcranZol(int32_t AHeure, bool AVisibleEcranZol) override { SetVisible(0, AHeure, AVisibleEcranZol); }
  void SetVisibleImpressionZol(int32_t AHeure, bool AVisibleImpressionZol) override {
    SetVisible(1, AHeure, AVisibleImpressionZol);
  }
  void SetVisibleEcranPlanning(int32_t AHeure, bool AVisibleEcranPlanning) override {
    SetVisible(2, AHeure, AVisibleEcranPlanning);
  }
  void SetVisibleImpressionPlanning(int32_t AHeure, bool AVisibleImpressionPlanning) override {
    SetVisible(3, AHeure, AVisibleImpressionPlanning);
  }

  void Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  void Deserialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  void AppliquerParametreModifie(uint32_t ANumeroSetter, const TDictionnaireParametres& AParametres) override;

 protected:
  bool Visible(int AGenre, int32_t AHeure);
  void SetVisible(int AGenre, int32_t AHeure, bool AValeur);
  // The slot of sequence AHeure; EIndiceParametreInvalide outside 0..23.
  static std::size_t RangSequence(int64_t AHeure);

  std::array<QString, cNombreSequencesLibelle> FHoraire;
  std::array<std::array<bool, cNombreSequencesLibelle>, cNombreVisibilites> FVisible{};
};

class TParametresLibelleSequence : public TParametresLibelleSequence_, public virtual IGestionStructureParam {
  KS_CLASSE_DECLAREE(TParametresLibelleSequence, TParametresLibelleSequence_)
  KS_INTERFACES(IGestionStructureParam)
 public:
  explicit TParametresLibelleSequence(TParametresTemps& ATemps);

  // Sequence i of the day (up to the 24th) labelled i + 1, its four flags on;
  // the others keep what they hold. Assigned directly.
  void InitialiserValeursParDefaut() override;
  // The sequences of the day shown on timetable / planning screens, ascending.
  std::vector<int32_t> ListeSequencesVisiblesEcranZol();
  std::vector<int32_t> ListeSequencesVisiblesEcranPlanning();

  bool DeclarerStructureSQL(const TAssociationStructuresSQL& AAssociation, TStructureTable* AStructure) override;
  void RemplirValeursSQL(const TDictionnaireStructureChamp& ADictionnaire, int32_t ALigne) override;
  // The sequences of the day, at most 24.
  int32_t NombreLignesSQL() override { return SequencesDuJour(); }

 private:
  // GetNbSequencesParJour kept within 0..24.
  int32_t SequencesDuJour() const;
  std::vector<int32_t> SequencesVisibles(int AGenre);
  const std::vector<TColonneParametreSQL>& ColonnesSQL();

  TParametresTemps& FTemps;
  std::vector<TColonneParametreSQL> FColonnesSQL;
};

}  // namespace ks
