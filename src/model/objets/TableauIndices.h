// Two small serialisable containers: a growable array of 32-bit article
// numbers, kept sorted when filled through AjouterTrie (the components of a
// group in the exports), and a dictionary of named in-memory streams (the
// documents that come with entries made over the web).
//
// Stored forms (binary formatter):
// - TTableauIndices: the count (Integer), then each entry (Cardinal).
// - TDictionnaireFlux: the count (Integer), then for each entry, in name
//   order, its name (String), the stream's length (Int64) and its bytes.
// A count larger than what remains in the bytes is refused before anything is
// allocated; a refused read leaves the container as it was.
//
// Both are readable by name once the model is initialised (InitialiserModel).
// Ownership and threads: counted objects (Nouveau) of one thread; the
// dictionary owns its streams.
#pragma once

#include <QMap>
#include <QString>
#include <cstdint>
#include <vector>

#include "core/serialisation/ObjetSerialisable.h"
#include "model/objets/FluxSerialisable.h"

namespace ks {

class TTableauIndices : public TObjetSerialisable {
  KS_CLASSE_DECLAREE(TTableauIndices, TObjetSerialisable)
 public:
  static constexpr int32_t cDeltaDefaut = 16;

  // An empty array growing by 16 (the form the formatters make).
  explicit TTableauIndices(bool AutoLiberation = true) : TObjetSerialisable(AutoLiberation) {}
  // An empty array growing by ADelta (16 when not positive).
  TTableauIndices(int32_t ADelta, bool AutoLiberation) : TObjetSerialisable(AutoLiberation) { SetDelta(ADelta); }

  int32_t Capacite() const { return int32_t(FElements.size()); }
  int32_t Nombre() const { return FNombre; }
  int32_t Delta() const { return FDelta; }
  void SetDelta(int32_t ADelta) { FDelta = ADelta > 0 ? ADelta : cDeltaDefaut; }

  // Frees the block: no capacity, no entry.
  void Vider();
  // The entry at a 0-based position below Nombre.
  uint32_t GetElement0(int32_t AIndex) const { return FElements[std::size_t(AIndex)]; }
  // Dichotomic search of a sorted array; APosition is the 1-based position
  // where the value is or would be inserted. Values compare unsigned.
  bool Rechercher(uint32_t AValeur, int32_t& APosition) const;
  // Linear search; APosition is the 1-based position when found.
  bool Contient(uint32_t AValeur, int32_t& APosition) const;
  // Inserts the value at its sorted place; false when it is already there.
  bool AjouterTrie(uint32_t AValeur);
  // Appends the value; true.
  bool Ajouter(uint32_t AValeur);
  // Becomes a copy of AAutre (its capacity and entries).
  void Copier(const TTableauIndices& AAutre);
  // Appends the entries of AAutre, growing by whole Delta steps.
  void Concatener(const TTableauIndices& AAutre);
  // Keeps the first occurrence of each value, in their order.
  virtual void SupprimerDoublons();

  void Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  void Deserialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;

 private:
  void Agrandir(int32_t ANombreVoulu);

  std::vector<uint32_t> FElements;  // Capacite entries, the first Nombre used
  int32_t FNombre = 0;
  int32_t FDelta = cDeltaDefaut;
};

class TDictionnaireFlux : public TObjetSerialisable {
  KS_CLASSE_DECLAREE(TDictionnaireFlux, TObjetSerialisable)
 public:
  explicit TDictionnaireFlux(bool AutoLiberation = true) : TObjetSerialisable(AutoLiberation) {}
  ~TDictionnaireFlux() override;

  // The stream stored under the name (case kept), nil when none.
  TFluxSerialisable* Flux(const QString& ACle) const;
  // Stores the stream under the name (the dictionary takes it; one already
  // there under that name is freed).
  void Ajouter(const QString& ACle, Ptr<TFluxSerialisable> AFlux);
  int32_t Nombre() const { return int32_t(FFlux.size()); }
  QList<QString> Cles() const { return FFlux.keys(); }
  void Vider() { FFlux.clear(); }

  void Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  void Deserialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;

 private:
  QMap<QString, Ptr<TFluxSerialisable>> FFlux;
};

}  // namespace ks
