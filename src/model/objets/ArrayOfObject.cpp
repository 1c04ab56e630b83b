#include "model/objets/ArrayOfObject.h"

#include <algorithm>

namespace ks {

namespace {

TArrayOfObject* EnArrayOfObjectTableaux(TCustomArray* ASource) {
  auto* source = dynamic_cast<TArrayOfObject*>(ASource);
  if (!source) throw EInvalidCast();
  return source;
}

// The value of AParametre, an object parameter.
TObject* ValeurObjetTableaux(IInterface* AParametre) { return Transtyper<IParametreObject>(AParametre)->GetValeur(); }

}  // namespace

bool TIterateurArrayOfObject::MoveNext() { return ++FIndiceCourant < FTableau->GetNombreElements(); }

TObject* TIterateurArrayOfObject::Current() const { return FTableau->GetElement(FIndiceCourant); }

void TArrayOfObject::SetNombreElements(int32_t ANombre) {
  ANombre = std::max(ANombre, 0);
  FElements.resize(std::size_t(ANombre));
  // A count above the capacity (never written so) takes the capacity with it.
  FTaille = std::max(FTaille, ANombre);
}

void TArrayOfObject::SetTaille(int32_t ATaille) {
  if (ATaille > GetNombreElements()) FTaille = ATaille;
}

void TArrayOfObject::ViderElement(int32_t APosition) {
  if (APosition >= 0 && APosition < GetNombreElements()) TMethodesObject::Vider(FElements[std::size_t(APosition)], LibererElements());
}

int32_t TArrayOfObject::ComparerElements(int32_t I, int32_t J, int32_t AMode, IInterface* AParam) {
  return TMethodesObject::Comparer(GetElement(I), GetElement(J), AParam, AMode);
}

void TArrayOfObject::SerialiserElement(int32_t APosition, IFormatter* AFormateur,
                                       const TCustomFormatSerialisationClass& AFormat) {
  TMethodesObject::Serialiser(GetElement(APosition), AFormateur, AFormat);
}

int32_t TArrayOfObject::DeserialiserElement(int32_t APosition, IFormatter* AFormateur,
                                            const TCustomFormatSerialisationClass& AFormat) {
  if (APosition < 0 || APosition >= GetNombreElements()) return 0;
  TObject* lu = nullptr;
  const int32_t resultat = TMethodesObject::Deserialiser(lu, AFormateur, AFormat);
  FElements[std::size_t(APosition)] = lu;
  return resultat;
}

void TArrayOfObject::Supprimer(int32_t APosition) {
  if (APosition < 0 || APosition >= GetNombreElements()) return;
  ViderElement(APosition);
  FElements.erase(FElements.begin() + APosition);
}

bool TArrayOfObject::EstNul(int32_t APosition) {
  if (APosition < 0 || APosition >= GetNombreElements()) return true;
  return TMethodesObject::EstValeurNulle(FElements[std::size_t(APosition)]);
}

void TArrayOfObject::Assign(TCustomArray* ASource) {
  if (ASource == this) return;
  TArrayOfObject* source = EnArrayOfObjectTableaux(ASource);
  TCustomArray::Assign(ASource);
  FElements = source->FElements;
  FTaille = GetNombreElements();
}

void TArrayOfObject::AjouterTout(TCustomArray* ASource) {
  // A copy, so that an array can add its own elements.
  const std::vector<TObject*> valeurs = EnArrayOfObjectTableaux(ASource)->FElements;
  for (TObject* valeur : valeurs) Ajouter(valeur);
}

void TArrayOfObject::SupprimerTout(TCustomArray* ASource) {
  const std::vector<TObject*> valeurs = EnArrayOfObjectTableaux(ASource)->FElements;
  for (TObject* valeur : valeurs) SupprimerValeur(valeur, -1);
}

void TArrayOfObject::Echanger(int32_t I, int32_t J) {
  const int32_t nombre = GetNombreElements();
  if (I == J || I < 0 || J < 0 || I >= nombre || J >= nombre) return;
  std::swap(FElements[std::size_t(I)], FElements[std::size_t(J)]);
}

void TArrayOfObject::Deplacer(int32_t ADe, int32_t AVers) {
  const int32_t nombre = GetNombreElements();
  // A move the insertion would refuse is not started: the element is never lost.
  if (ADe == AVers || ToujoursTrie() || ADe < 0 || ADe >= nombre || AVers < 0 || AVers >= nombre) return;
  TObject* valeur = GetElement(ADe);
  FElements.erase(FElements.begin() + ADe);  // moved, not freed
  Inserer(valeur, AVers);
}

void TArrayOfObject::GetElementParametre(int32_t APosition, IInterface* AParametre) {
  Transtyper<IParametreObject>(AParametre)->SetValeur(GetElement(APosition));
}

void TArrayOfObject::SetElementParametre(int32_t APosition, IInterface* AParametre) {
  SetElement(APosition, ValeurObjetTableaux(AParametre));
}

void TArrayOfObject::InsererParametre(IInterface* AParametre, int32_t APosition) {
  Inserer(ValeurObjetTableaux(AParametre), APosition);
}

int32_t TArrayOfObject::AjouterParametre(IInterface* AParametre) { return Ajouter(ValeurObjetTableaux(AParametre)); }

int32_t TArrayOfObject::SupprimerParametre(IInterface* AParametre, int32_t ANombre) {
  return SupprimerValeur(ValeurObjetTableaux(AParametre), ANombre);
}

bool TArrayOfObject::ChercherParametre(IInterface* AParametre, int32_t AMode, bool AEnAvant, int32_t ADebut,
                                       int32_t& APosition, IInterface* AParam) {
  return Chercher(ValeurObjetTableaux(AParametre), AMode, AEnAvant, ADebut, APosition, AParam);
}

TObject* TArrayOfObject::GetElement(int32_t APosition) const {
  if (APosition < 0 || APosition >= int32_t(FElements.size())) return nullptr;
  return FElements[std::size_t(APosition)];
}

void TArrayOfObject::SetElement(int32_t APosition, TObject* AValeur) {
  if (ToujoursTrie() || APosition < 0 || APosition >= GetNombreElements()) return;
  // The object held already is not freed: it stays.
  if (FElements[std::size_t(APosition)] != AValeur && LibererElements()) ViderElement(APosition);
  FElements[std::size_t(APosition)] = AValeur;
  InvaliderTri();
}

void TArrayOfObject::InsererA(TObject* AValeur, int32_t APosition) {
  const int32_t nombre = GetNombreElements();
  // A full storage grows by the step (by one place at least). The step may
  // come from a stream: the sum stops at the largest length instead of
  // overflowing.
  if (nombre >= FTaille)
    FTaille = int32_t(std::min<int64_t>(INT32_MAX, int64_t(nombre) + std::max(IncrementTaille(), 1)));
  FElements.insert(FElements.begin() + APosition, AValeur);
}

void TArrayOfObject::Inserer(TObject* AValeur, int32_t APosition) {
  if (ToujoursTrie() || APosition < 0 || APosition > GetNombreElements()) return;
  InsererA(AValeur, APosition);
  InvaliderTri();
}

int32_t TArrayOfObject::Ajouter(TObject* AValeur) {
  if (!ToujoursTrie()) {
    const int32_t position = GetNombreElements();
    InsererA(AValeur, position);
    InvaliderTri();
    return position;
  }
  int32_t position = 0;
  const bool trouve = Chercher(AValeur, true, 0, position);
  if (!trouve || DoublonsAutorises()) InsererA(AValeur, position);
  return position;
}

int32_t TArrayOfObject::SupprimerValeur(TObject* AValeur, int32_t ANombre) {
  int32_t supprimes = 0;
  while (ANombre == -1 || supprimes < ANombre) {
    int32_t position = 0;
    if (!Chercher(AValeur, true, 0, position)) break;
    Supprimer(position);
    ++supprimes;
  }
  return supprimes;
}

bool TArrayOfObject::RetirerValeur(TObject* AValeur) { return SupprimerValeur(AValeur, -1) > 0; }

bool TArrayOfObject::Chercher(TObject* AValeur, int32_t AMode, bool AEnAvant, int32_t ADebut, int32_t& APosition,
                              IInterface* AParam) const {
  return ChercherPlace(int32_t(FElements.size()), AMode, AParam, AEnAvant, ADebut, APosition, [&](int32_t i) {
    return TMethodesObject::Comparer(AValeur, FElements[std::size_t(i)], AParam, AMode);
  });
}

bool TArrayOfObject::Chercher(TObject* AValeur, bool AEnAvant, int32_t ADebut, int32_t& APosition) const {
  return Chercher(AValeur, ModeComparaison(), AEnAvant, ADebut, APosition, ParamComparaison().get());
}

Ptr<IMetaInfo> TArrayOfObject::DeclarerMetaInfoElement(const TCustomArrayClass& Self) {
  return TMethodesObject::Class().DeclarerMetaInfo();
}

}  // namespace ks
