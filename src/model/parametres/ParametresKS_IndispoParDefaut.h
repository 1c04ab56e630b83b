// The places of the week grid that a new teacher and a new class get by
// default as unavailable (Indispo) and as wished (Voeu); the resource service
// applies the teachers' lists to a teacher and the classes' to a class.
//
// Values, in declaration, image and setter order (recorded argument; no
// setter publishes an event): 0 IndispoParDefautProfesseur
// ("AIndispoParDefautProfesseur"), 1 VoeuParDefautProfesseur, 2
// IndispoParDefautClasse, 3 VoeuParDefautClasse (each "A" + its name). The
// arrays are stored as given: no sort, no check of range or duplicates.
// A setter sees no change only when it is handed the very array the set
// holds (the getters answer it by reference): an equal array held elsewhere
// is a change, and is recorded.
//
// Image bytes: the four arrays in order, each as an integer array (count,
// then each element). The rollback image is the same.
//
// SQL: "KAL_PARAM_BASES_INDISPODEFAUT", one row per distinct place of the four
// arrays, ascending: PLACE, then whether the place is in each array.
//
// Threads: the base's (main) thread.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "model/conteneurs/RessourcesEx.h"
#include "model/parametres/CadreParametresKS.h"

namespace ks {

struct IParametresIndispoParDefaut : virtual IInterface {
  KS_INTERFACE(IParametresIndispoParDefaut, "{0B7E3C9A-4F16-4D25-8A70-C5E1D92B6F38}")
  virtual const TIntegerDynArray& GetIndispoParDefautProfesseur() = 0;
  virtual const TIntegerDynArray& GetVoeuParDefautProfesseur() = 0;
  virtual const TIntegerDynArray& GetIndispoParDefautClasse() = 0;
  virtual const TIntegerDynArray& GetVoeuParDefautClasse() = 0;

 protected:
  ~IParametresIndispoParDefaut() = default;
};

// The setters, numbered from 0 in this order.
struct IParametresIndispoParDefautRW : virtual IParametresIndispoParDefaut {
  KS_INTERFACE(IParametresIndispoParDefautRW, "{7C2A5E81-B39D-4F04-9E6B-1A8D3F0C5E92}")
  virtual void SetIndispoParDefautProfesseur(const TIntegerDynArray& AIndispoParDefautProfesseur) = 0;
  virtual void SetVoeuParDefautProfesseur(const TIntegerDynArray& AVoeuParDefautProfesseur) = 0;
  virtual void SetIndispoParDefautClasse(const TIntegerDynArray& AIndispoParDefautClasse) = 0;
  virtual void SetVoeuParDefautClasse(const TIntegerDynArray& AVoeuParDefautClasse) = 0;

 protected:
  ~IParametresIndispoParDefautRW() = default;
};

class TParametresIndispoParDefaut_ : public TParametresBaseKS, public virtual IParametresIndispoParDefautRW {
  KS_CLASSE_DECLAREE(TParametresIndispoParDefaut_, TParametresBaseKS)
  KS_INTERFACES(IParametresIndispoParDefaut, IParametresIndispoParDefautRW)
 public:
  enum : uint32_t {
    cSetIndispoParDefautProfesseur,
    cSetVoeuParDefautProfesseur,
    cSetIndispoParDefautClasse,
    cSetVoeuParDefautClasse,
    cNombreSettersIndispoParDefaut
  };

  const TIntegerDynArray& GetIndispoParDefautProfesseur() override { return FListes[0]; }
  const TIntegerDynArray& GetVoeuParDefautProfesseur() override { return FListes[1]; }
  const TIntegerDynArray& GetIndispoParDefautClasse() override { return FListes[2]; }
  const TIntegerDynArray& GetVoeuParDefautClasse() override { return FListes[3]; }

  void SetIndispoParDefautProfesseur(const TIntegerDynArray& AIndispoParDefautProfesseur) override {
    SetListe(cSetIndispoParDefautProfesseur, AIndispoParDefautProfesseur);
  }
  void SetVoeuParDefautProfesseur(const TIntegerDynArray& AVoeuParDefautProfesseur) override {
    SetListe(cSetVoeuParDefautProfesseur, AVoeuParDefautProfesseur);
  }
  void SetIndispoParDefautClasse(const TIntegerDynArray& AIndispoParDefautClasse) override {
    SetListe(cSetIndispoParDefautClasse, AIndispoParDefautClasse);
  }
  void SetVoeuParDefautClasse(const TIntegerDynArray& AVoeuParDefautClasse) override {
    SetListe(cSetVoeuParDefautClasse, AVoeuParDefautClasse);
  }

  void Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  void Deserialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  void AppliquerParametreModifie(uint32_t ANumeroSetter, const TDictionnaireParametres& AParametres) override;

 protected:
  void SetListe(uint32_t ANumero, const TIntegerDynArray& AListe);

  // In setter order.
  std::array<TIntegerDynArray, cNombreSettersIndispoParDefaut> FListes;
};

class TParametresIndispoParDefaut : public TParametresIndispoParDefaut_, public virtual IGestionStructureParam {
  KS_CLASSE_DECLAREE(TParametresIndispoParDefaut, TParametresIndispoParDefaut_)
  KS_INTERFACES(IGestionStructureParam)
 public:
  // The teachers' array for ProfesseurEx, the classes' for ClasseEx, empty for any other kind.
  TIntegerDynArray GetIndispoParDefaut(TypeGenreRessourceEx AGenreRessource);
  TIntegerDynArray GetVoeuParDefaut(TypeGenreRessourceEx AGenreRessource);
  // Four empty arrays.
  void InitialiserValeursParDefaut() override;

  bool DeclarerStructureSQL(const TAssociationStructuresSQL& AAssociation, TStructureTable* AStructure) override;
  // Row ALigne (below 1 taken as 1) holds the ALigne-th distinct place; past the last, nothing.
  void RemplirValeursSQL(const TDictionnaireStructureChamp& ADictionnaire, int32_t ALigne) override;
  // The number of distinct places of the four arrays.
  int32_t NombreLignesSQL() override;

 private:
  std::vector<int32_t> PlacesDistinctes() const;
};

}  // namespace ks
