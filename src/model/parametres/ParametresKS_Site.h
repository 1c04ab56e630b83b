// The site parameters of a planning base: whether courses spread over sites
// are managed (not at all, at any moment, or only during breaks), which of
// three breaks of the day are active and at which place each lies, and the
// maximum number of site changes a day and a week for teachers and for
// students. The placement constraints on sites read them.
//
// The set reads the places of a day from the time parameters it is made with
// (a plain reference).
//
// Values, in setter order (recorded arguments; no setter publishes an event):
// 0 GenreActivation ("AGenreActivation", the ordinal as an Integer), 1
// ActivationPause per break ("AGenreActivationPause" Integer,
// "AActivationPause"), 2 PositionPause per break ("AGenrePositionPause",
// "APositionPause"), 3 MaxChangements per kind ("AGenreMaxChangements",
// "AMaxChangements"), 4 MaxChangementsHebdo per kind ("AGenreMaxChangementsHebdo",
// "AMaxChangementsHebdo"). A replayed break or kind out of range raises
// EIndiceParametreInvalide with nothing changed. MaxChangementsHebdo is in
// neither the defaults nor the SQL row.
//
// Image bytes: GenreActivation Integer (4), the three ActivationPause Booleans
// (1 each), the three PositionPause, the two MaxChangements and the two
// MaxChangementsHebdo Integers (4 each), each array in its enumeration's
// order. The rollback image is the same.
//
// Threads: the base's (main) thread.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "model/conteneurs/RessourcesEx.h"
#include "model/parametres/CadreParametresKS.h"

namespace ks {

class TParametresTemps;

enum class TypeGenreActivation : uint8_t { Aucune, ToutMoment, SurPauses };
KS_TYPE_ENUM(TypeGenreActivation, Aucune, ToutMoment, SurPauses)
enum class TypeGenrePauseSite : uint8_t { gpsPause1, gpsPause2, gpsPause3 };
KS_TYPE_ENUM(TypeGenrePauseSite, gpsPause1, gpsPause2, gpsPause3)
enum class TypeGenreRessourceSite : uint8_t { grsProfesseur, grsEleve };
KS_TYPE_ENUM(TypeGenreRessourceSite, grsProfesseur, grsEleve)

inline constexpr std::size_t cNombrePausesSite = 3;
inline constexpr std::size_t cNombreGenresRessourceSite = 2;

// "Aucune", "ToutMoment", "SurPauses"; empty for a byte that names no value.
QString NomGenreActivation(TypeGenreActivation AGenre);

struct IParametresSite : virtual IInterface {
  KS_INTERFACE(IParametresSite, "{94D6B1E3-27AF-4C08-A5B9-0E3C7F26D815}")
  virtual TypeGenreActivation GetGenreActivation() = 0;
  virtual bool GetActivationPause(TypeGenrePauseSite AGenre) = 0;
  virtual int32_t GetPositionPause(TypeGenrePauseSite AGenre) = 0;
  virtual int32_t GetMaxChangements(TypeGenreRessourceSite AGenre) = 0;
  virtual int32_t GetMaxChangementsHebdo(TypeGenreRessourceSite AGenre) = 0;

 protected:
  ~IParametresSite() = default;
};

// The setters, numbered from 0 in this order.
struct IParametresSiteRW : virtual IParametresSite {
  KS_INTERFACE(IParametresSiteRW, "{C07E5A92-8D13-4B6F-9E24-61F0B8A3D4C7}")
  virtual void SetGenreActivation(TypeGenreActivation AGenreActivation) = 0;
  virtual void SetActivationPause(TypeGenrePauseSite AGenre, bool AActivationPause) = 0;
  virtual void SetPositionPause(TypeGenrePauseSite AGenre, int32_t APositionPause) = 0;
  virtual void SetMaxChangements(TypeGenreRessourceSite AGenre, int32_t AMaxChangements) = 0;
  virtual void SetMaxChangementsHebdo(TypeGenreRessourceSite AGenre, int32_t AMaxChangementsHebdo) = 0;

 protected:
  ~IParametresSiteRW() = default;
};

class TParametresSite_ : public TParametresBaseKS, public virtual IParametresSiteRW {
  KS_CLASSE_DECLAREE(TParametresSite_, TParametresBaseKS)
  KS_INTERFACES(IParametresSite, IParametresSiteRW)
 public:
  enum : uint32_t {
    cSetGenreActivation,
    cSetActivationPause,
    cSetPositionPause,
    cSetMaxChangements,
    cSetMaxChangementsHebdo,
    cNombreSettersSite
  };

  TypeGenreActivation GetGenreActivation() override { return FGenreActivation; }
  bool GetActivationPause(TypeGenrePauseSite AGenre) override { return FActivationPause[RangPauseSite(AGenre)]; }
  int32_t GetPositionPause(TypeGenrePauseSite AGenre) override { return FPositionPause[RangPauseSite(AGenre)]; }
  int32_t GetMaxChangements(TypeGenreRessourceSite AGenre) override { return FMaxChangements[RangGenreSite(AGenre)]; }
  int32_t GetMaxChangementsHebdo(TypeGenreRessourceSite AGenre) override {
    return FMaxChangementsHebdo[RangGenreSite(AGenre)];
  }

  void SetGenreActivation(TypeGenreActivation AGenreActivation) override;
  void SetActivationPause(TypeGenrePauseSite AGenre, bool AActivationPause) override;
  void SetPositionPause(TypeGenrePauseSite AGenre, int32_t APositionPause) override;
  void SetMaxChangements(TypeGenreRessourceSite AGenre, int32_t AMaxChangements) override;
  void SetMaxChangementsHebdo(TypeGenreRessourceSite AGenre, int32_t AMaxChangementsHebdo) override;

  void Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  void Deserialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  void AppliquerParametreModifie(uint32_t ANumeroSetter, const TDictionnaireParametres& AParametres) override;

 protected:
  // The slot of a break / kind; EIndiceParametreInvalide outside the enumeration.
  static std::size_t RangPauseSite(TypeGenrePauseSite AGenre);
  static std::size_t RangGenreSite(TypeGenreRessourceSite AGenre);

  TypeGenreActivation FGenreActivation = TypeGenreActivation::Aucune;
  std::array<bool, cNombrePausesSite> FActivationPause{};
  std::array<int32_t, cNombrePausesSite> FPositionPause{};
  std::array<int32_t, cNombreGenresRessourceSite> FMaxChangements{};
  std::array<int32_t, cNombreGenresRessourceSite> FMaxChangementsHebdo{};
};

class TParametresSite : public TParametresSite_, public virtual IGestionStructureParam {
  KS_CLASSE_DECLAREE(TParametresSite, TParametresSite_)
  KS_INTERFACES(IGestionStructureParam)
 public:
  explicit TParametresSite(TParametresTemps& ATemps);

  // No site management, three inactive breaks at places 1, max(P div 2, 3)
  // and max(P, the second + 3) - 1 (P places a day), 3 changes a day for both
  // kinds; the weekly maxima are left alone. Assigned directly.
  void InitialiserValeursParDefaut() override;
  // GenreActivation is not Aucune / is SurPauses.
  bool GestionSitesActive() const { return FGenreActivation != TypeGenreActivation::Aucune; }
  bool ActivationSurPauses() const { return FGenreActivation == TypeGenreActivation::SurPauses; }
  // The teachers' maximum for a teacher, the students' for a group, class, TD
  // or option, the places of a day for any other kind.
  int32_t MaxChangementsPourGenre(TypeGenreRessource AGenre);

  bool DeclarerStructureSQL(const TAssociationStructuresSQL& AAssociation, TStructureTable* AStructure) override;
  void RemplirValeursSQL(const TDictionnaireStructureChamp& ADictionnaire, int32_t ALigne) override;
  int32_t NombreLignesSQL() override { return 1; }

 private:
  const std::vector<TColonneParametreSQL>& ColonnesSQL();

  TParametresTemps& FTemps;
  std::vector<TColonneParametreSQL> FColonnesSQL;
};

}  // namespace ks
