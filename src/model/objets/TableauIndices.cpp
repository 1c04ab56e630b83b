/*
 * Keeps a growable block of 32-bit values and a map of named streams, and moves both through
 * formatters. In the array the block's size is the capacity and a separate count says how many
 * entries are in use. The binary search relies on sorted order, which plain appends and
 * concatenation can break. Both reads build their result in a local container and put it in place
 * at the end.
 */
#include "model/objets/TableauIndices.h"

#include <algorithm>

#include "core/serialisation/CustomFormateur.h"
#include "core/serialisation/Formatter.h"
#include "model/objets/FluxSerialisable.h"

namespace ks {

namespace {

// A read error: raised when the formatter raises them, else the read stops.
bool RefuserLectureTableauIndices(IFormatter* AFormateur) {
  if (AFormateur->GetAvecExceptions()) throw TCustomFormateur::ErreurLecture();
  return false;
}

}  // namespace

// --- TTableauIndices ------------------------------------------------------------

void TTableauIndices::Vider() {
  // Swapping with an empty temporary gives the memory back; clear() would keep the block
  // allocated.
  std::vector<uint32_t>().swap(FElements);
  FNombre = 0;
}

void TTableauIndices::Agrandir(int32_t ANombreVoulu) {
  if (ANombreVoulu <= Capacite()) return;
  // Rounds the shortfall up to whole steps: capacity 8, step 4 and 15 wanted give (15 - 8 + 3) / 4
  // = 2 steps, so 16. The 64-bit type keeps the sum from overflowing.
  const int64_t pas = (int64_t(ANombreVoulu) - Capacite() + FDelta - 1) / FDelta;
  FElements.resize(std::size_t(Capacite() + pas * FDelta));
}

bool TTableauIndices::Rechercher(uint32_t AValeur, int32_t& APosition) const {
  int32_t bas = 0;
  // Both bounds are 1-based and start outside the entries, so neither is read. Looking for 6 in
  // {2, 5, 9}: 5 raises bas to 2, 9 lowers haut to 3, and 3 is the place to insert. An empty array
  // gives 1.
  int32_t haut = FNombre + 1;
  while (bas + 1 < haut) {
    const int32_t milieu = (bas + haut) / 2;
    const uint32_t element = FElements[std::size_t(milieu - 1)];
    // An equal element moves both bounds to milieu, which ends the loop with haut on the match.
    if (element >= AValeur) haut = milieu;
    if (AValeur >= element) bas = milieu;
  }
  APosition = haut;
  return haut <= FNombre && FElements[std::size_t(haut - 1)] == AValeur;
}

bool TTableauIndices::Contient(uint32_t AValeur, int32_t& APosition) const {
  for (int32_t i = 0; i < FNombre; ++i) {
    if (FElements[std::size_t(i)] == AValeur) {
      APosition = i + 1;
      return true;
    }
  }
  return false;
}

bool TTableauIndices::AjouterTrie(uint32_t AValeur) {
  int32_t position = 0;
  if (Rechercher(AValeur, position)) return false;
  if (FNombre == Capacite()) Agrandir(FNombre + 1);
  // Shifts the tail right starting from its last entry, as the ranges overlap. The position is an
  // index, so it still holds after the block has moved.
  std::copy_backward(FElements.begin() + (position - 1), FElements.begin() + FNombre,
                     FElements.begin() + FNombre + 1);
  FElements[std::size_t(position - 1)] = AValeur;
  ++FNombre;
  return true;
}

bool TTableauIndices::Ajouter(uint32_t AValeur) {
  if (FNombre == Capacite()) Agrandir(FNombre + 1);
  FElements[std::size_t(FNombre++)] = AValeur;
  return true;
}

void TTableauIndices::Copier(const TTableauIndices& AAutre) {
  if (&AAutre == this) return;
  FElements = AAutre.FElements;
  FNombre = AAutre.FNombre;
}

void TTableauIndices::Concatener(const TTableauIndices& AAutre) {
  if (FElements.empty()) {
    Copier(AAutre);
    return;
  }
  const int32_t nombreAutre = AAutre.FNombre;  // AAutre may be this array
  // The block may move here, so the iterators are taken afterwards; an array joined to itself then
  // copies its old entries behind themselves.
  Agrandir(FNombre + nombreAutre);
  std::copy_n(AAutre.FElements.begin(), nombreAutre, FElements.begin() + FNombre);
  FNombre += nombreAutre;
}

void TTableauIndices::SupprimerDoublons() {
  TTableauIndices uniques(cDeltaDefaut, false);
  int32_t position = 0;
  for (int32_t i = 0; i < FNombre; ++i)
    if (!uniques.Contient(FElements[std::size_t(i)], position)) uniques.Ajouter(FElements[std::size_t(i)]);
  // Emptied first so that Concatener takes its copying branch, capacity included. The capacity is
  // then a multiple of 16, whatever FDelta is.
  Vider();
  Concatener(uniques);
}

void TTableauIndices::Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  TObjetSerialisable::Serialiser(AFormateur, AFormat);
  AFormateur->EcrireInteger(FNombre);
  for (int32_t i = 0; i < FNombre; ++i) AFormateur->EcrireCardinal(FElements[std::size_t(i)]);
}

void TTableauIndices::Deserialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  TObjetSerialisable::Deserialiser(AFormateur, AFormat);
  if (FDelta <= 0) FDelta = cDeltaDefaut;
  int32_t nombre = 0;
  if (AFormateur->LireInteger(nombre) < 0) return;
  // Four bytes an entry: a count past the bytes left is refused before the block is made.
  if (nombre < 0 || !AFormateur->VerifierReste(int64_t(nombre) * 4)) {
    RefuserLectureTableauIndices(AFormateur);
    return;
  }
  // 17 entries with a step of 16 give (17 + 15) / 16 * 16 = 32 slots; no entry gives 0.
  const int64_t capacite = (int64_t(nombre) + FDelta - 1) / FDelta * FDelta;
  std::vector<uint32_t> elements(std::size_t(capacite), 0);
  for (int32_t i = 0; i < nombre; ++i)
    if (AFormateur->LireCardinal(elements[std::size_t(i)]) < 0) return;
  // Everything read: the array takes it at once.
  FElements = std::move(elements);
  FNombre = nombre;
}

// --- TDictionnaireFlux ------------------------------------------------------------

TDictionnaireFlux::~TDictionnaireFlux() = default;

TFluxSerialisable* TDictionnaireFlux::Flux(const QString& ACle) const {
  const auto it = FFlux.constFind(ACle);
  // The map's reference keeps the stream alive; the caller gets a plain pointer that adds none.
  return it == FFlux.cend() ? nullptr : it.value().get();
}

// AFlux must hold a stream, because Serialiser dereferences every entry.
void TDictionnaireFlux::Ajouter(const QString& ACle, Ptr<TFluxSerialisable> AFlux) { FFlux.insert(ACle, std::move(AFlux)); }

void TDictionnaireFlux::Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  TObjetSerialisable::Serialiser(AFormateur, AFormat);
  AFormateur->EcrireInteger(int32_t(FFlux.size()));
  for (auto it = FFlux.cbegin(); it != FFlux.cend(); ++it) {
    AFormateur->EcrireString(it.key());
    const std::vector<uint8_t>& octets = it.value()->Flux().Contenu();
    AFormateur->EcrireInt64(int64_t(octets.size()));
    if (!octets.empty()) AFormateur->EcrireOctets(octets.data(), int32_t(octets.size()));
  }
}

void TDictionnaireFlux::Deserialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  TObjetSerialisable::Deserialiser(AFormateur, AFormat);
  int32_t nombre = 0;
  if (AFormateur->LireInteger(nombre) < 0) return;
  // An entry takes at least its name's length and the stream's length.
  if (nombre < 0 || !AFormateur->VerifierReste(int64_t(nombre) * 12)) {
    RefuserLectureTableauIndices(AFormateur);
    return;
  }
  QMap<QString, Ptr<TFluxSerialisable>> lus;
  for (int32_t i = 0; i < nombre; ++i) {
    QString cle;
    if (AFormateur->LireString(cle) < 0) return;
    int64_t taille = 0;
    if (AFormateur->LireInt64(taille) < 0) return;
    if (taille < 0 || taille > INT32_MAX || !AFormateur->VerifierReste(taille)) {
      RefuserLectureTableauIndices(AFormateur);
      return;
    }
    std::vector<uint8_t> octets(static_cast<std::size_t>(taille));
    if (taille > 0 && AFormateur->LireOctets(octets.data(), int32_t(taille)) < 0) return;
    Ptr<TFluxSerialisable> flux = Nouveau<TFluxSerialisable>();
    flux->Flux() = TMemoryStream(std::move(octets));
    // The stored form has no position, so a stream read starts at 0.
    flux->Flux().SetPosition(0);
    lus.insert(cle, std::move(flux));  // a name read twice: the last stream holds
  }
  // Everything read: the dictionary takes it at once.
  FFlux = std::move(lus);
}

KS_CLASSE_DEFINIE(TTableauIndices)
KS_CLASSE_DEFINIE(TDictionnaireFlux)

}  // namespace ks
