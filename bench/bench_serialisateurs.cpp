// Marshalling a call's parameters through their serialisers, against
// protobuf carrying the same values:
//  - a dynamic array of 100,000 Cardinal (protobuf: packed fixed32): both
//    copy one block each way;
//  - 1,000 records of five fields, a string among them (protobuf: a repeated
//    sub-message).
// One iteration writes the value through the parameter's serialiser (what the
// calling side sends), reads it into a container, then hands it over to the
// called side's variable (DeplacerMemoire). The counter "copies_elements" is
// the element copies per call (the records count their copies): 0, arrays
// are handed over, not copied.
#include <benchmark/benchmark.h>

#include <QString>

#include "core/Core.h"
#include "core/invocation/InfoServiceInvocable.h"
#include "core/serialisation/BinaryFormatter.h"
#include "core/system/Stream.h"

#ifdef KS_BENCH_PROTOBUF
#include "bench_serialisateurs.pb.h"
#endif

namespace ks::bench_serialisateurs {

enum class TypeCouleurBench : uint8_t { cbRouge, cbVert, cbBleu };
KS_TYPE_ENUM(TypeCouleurBench, cbRouge, cbVert, cbBleu)

struct TypeFicheBench {
  uint32_t Numero = 0;
  QString Nom;
  double Note = 0;
  TypeCouleurBench Couleur = TypeCouleurBench::cbRouge;
  bool Actif = false;
  // Shared by every record and raised by the copy constructor and the copy assignment alone; a
  // move leaves it unchanged. Static, so it adds nothing to a record's size, and left out of
  // KS_TYPE_RECORD's field list.
  static inline int64_t Copies = 0;
  TypeFicheBench() = default;
  TypeFicheBench(uint32_t ANumero, QString ANom, double ANote, TypeCouleurBench ACouleur, bool AActif)
      : Numero(ANumero), Nom(std::move(ANom)), Note(ANote), Couleur(ACouleur), Actif(AActif) {}
  // Written by hand only to count. A field added to the record has to be added here, in the copy
  // assignment and in the KS_TYPE_RECORD list, or a copy silently loses it.
  TypeFicheBench(const TypeFicheBench& A) : Numero(A.Numero), Nom(A.Nom), Note(A.Note), Couleur(A.Couleur), Actif(A.Actif) {
    ++Copies;
  }
  // noexcept lets std::vector move the records when it grows; otherwise it would copy them and the
  // growth would show up in Copies.
  TypeFicheBench(TypeFicheBench&&) noexcept = default;
  TypeFicheBench& operator=(const TypeFicheBench& A) {
    Numero = A.Numero, Nom = A.Nom, Note = A.Note, Couleur = A.Couleur, Actif = A.Actif;
    ++Copies;
    return *this;
  }
  TypeFicheBench& operator=(TypeFicheBench&&) noexcept = default;
};
KS_TYPE_RECORD(TypeFicheBench, Numero, Nom, Note, Couleur, Actif)
using TFichesBench = std::vector<TypeFicheBench>;

constexpr TDeclarationParametre ParametresCardinaux[] = {
    {"ANombres", {TypeDrapeauParametre::pfConst}, &TypeInfo<TCardinalDynArray>}};
constexpr TDeclarationParametre ParametresFiches[] = {
    {"AFiches", {TypeDrapeauParametre::pfConst}, &TypeInfo<TFichesBench>}};
// The order matters: Marshaller's callers name a method by its rank here, 0 for EnvoyerNombres and
// 1 for EnvoyerFiches.
constexpr TDeclarationMethode MethodesBench[] = {{"EnvoyerNombres", nullptr, ParametresCardinaux, 1},
                                                  {"EnvoyerFiches", nullptr, ParametresFiches, 1}};
constexpr TDeclarationInterface DeclarationBench{
    {0x1C7E4A93, 0x5B20, 0x4D8F, {0x9A, 0x61, 0x3E, 0x0B, 0x7C, 0x52, 0xD4, 0x18}},
    "IServiceBenchSerialisateurs", nullptr, MethodesBench, 2};

constexpr int NombreCardinaux = 100'000;
constexpr int NombreFiches = 1'000;

// The description is built once, on the first call, after InitialiserCore; later calls reuse it.
// It is static, so the pointer returned stays usable from one benchmark to the next.
TInfoParametreServiceInvocable* Parametre(int32_t AMethode) {
  static Ptr<TInfoServiceInvocableAuto> description = [] {
    InitialiserCore();
    return Nouveau<TInfoServiceInvocableAuto>(&DeclarationBench);
  }();
  // The methods declared above start at index 3 of the description: AMethode 1 reads method 4,
  // EnvoyerFiches. Each has a single parameter, hence 0.
  return description->GetInfoMethodeDIndice(3 + AMethode)->GetIEmeInfoParametre(0);
}

TCardinalDynArray Cardinaux() {
  TCardinalDynArray v(NombreCardinaux);
  // The product is unsigned and wraps modulo 2^32, so the values spread over the 32 bits: i = 1
  // gives 2654435761, i = 2 gives 1013904226.
  for (int i = 0; i < NombreCardinaux; ++i) v[std::size_t(i)] = uint32_t(i * 2654435761u);
  return v;
}

TFichesBench Fiches() {
  TFichesBench v;
  v.reserve(NombreFiches);
  // Record 5, for example, is {5, "Salle 5 bâtiment B", 2.5, cbBleu, false}. The accented letter
  // makes the text take more bytes in UTF-8 than it has characters.
  for (int i = 0; i < NombreFiches; ++i)
    v.emplace_back(uint32_t(i), QStringLiteral("Salle %1 bâtiment B").arg(i), i * 0.5, TypeCouleurBench(i % 3), i % 2 == 0);
  return v;
}

// One call's parameter: written, read into a container, handed over to the callee.
template <class T>
void Marshaller(benchmark::State& AEtat, int32_t AMethode, const T& AValeur) {
  TInfoParametreServiceInvocable* parametre = Parametre(AMethode);
  auto* flux = new TMemoryStream;
  Detenu<TBinaryFormatter> formateur = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, true, flux);
  T recu;
  // The library may run this function several times with different iteration counts; without the
  // reset, copies from earlier runs would be divided by this run's iterations alone.
  TypeFicheBench::Copies = 0;
  for (auto _ : AEtat) {
    // Emptied on each pass, so the stream holds one call's bytes and its size after the loop is
    // that of one call.
    flux->SetSize(0);
    parametre->Serialisateur->EcrireValeur(formateur.get(), &AValeur);
    // Writing leaves the position at the end; reading has to start again from the first byte.
    flux->SetPosition(0);
    TConteneurParametre* conteneur = parametre->CreerConteneurEx();
    parametre->FormateurVersConteneurEx(conteneur, formateur.get(), false);
    parametre->Serialisateur->DeplacerMemoire(conteneur->AdresseValeur(), &recu, false);
    // Destroyed only after the hand-over, since DeplacerMemoire takes the value from the
    // container's own storage.
    parametre->DetruireConteneurEx(conteneur, true);
    benchmark::DoNotOptimize(recu.data());
  }
  // Compares the element counts of the last pass, not the contents.
  if (recu.size() != AValeur.size()) AEtat.SkipWithError("value lost");
  AEtat.counters["octets"] = double(flux->Size());
  // 50,000 copies over 50 iterations would give 1,000. The max avoids dividing by zero when no
  // iteration ran. For the Cardinal array the counter stays 0 whatever happens, since only
  // TypeFicheBench counts.
  AEtat.counters["copies_elements"] = double(TypeFicheBench::Copies) / double(std::max<int64_t>(AEtat.iterations(), 1));
}

void SerialisateursCardinaux(benchmark::State& AEtat) { Marshaller(AEtat, 0, Cardinaux()); }
BENCHMARK(SerialisateursCardinaux)->Unit(benchmark::kMicrosecond);

void SerialisateursFiches(benchmark::State& AEtat) { Marshaller(AEtat, 1, Fiches()); }
BENCHMARK(SerialisateursFiches)->Unit(benchmark::kMicrosecond);

#ifdef KS_BENCH_PROTOBUF
void ProtobufCardinaux(benchmark::State& AEtat) {
  const TCardinalDynArray valeurs = Cardinaux();
  std::string octets;
  // Kept across iterations, so parsing can reuse its memory; the message being sent is built anew
  // each time.
  ks_bench::CardinauxBench recu;
  for (auto _ : AEtat) {
    ks_bench::CardinauxBench message;
    message.mutable_valeurs()->Add(valeurs.begin(), valeurs.end());
    octets.clear();
    message.SerializeToString(&octets);
    recu.ParseFromString(octets);
    benchmark::DoNotOptimize(recu.valeurs().data());
  }
  AEtat.counters["octets"] = double(octets.size());
}
BENCHMARK(ProtobufCardinaux)->Unit(benchmark::kMicrosecond);

void ProtobufFiches(benchmark::State& AEtat) {
  const TFichesBench valeurs = Fiches();
  std::string octets;
  ks_bench::FichesBench recu;
  for (auto _ : AEtat) {
    ks_bench::FichesBench message;
    // Filling the message is timed too, with the conversion of each name from QString to UTF-8:
    // the sending side starts from the program's own records.
    for (const TypeFicheBench& f : valeurs) {
      ks_bench::FicheBench* m = message.add_fiches();
      m->set_numero(f.Numero);
      m->set_nom(f.Nom.toStdString());
      m->set_note(f.Note);
      // The enumeration travels as an unsigned integer and is cast back when the records are
      // rebuilt below.
      m->set_couleur(uint32_t(f.Couleur));
      m->set_actif(f.Actif);
    }
    octets.clear();
    message.SerializeToString(&octets);
    recu.ParseFromString(octets);
    // The values as the program holds them: text as QString.
    TFichesBench lues;
    lues.reserve(std::size_t(recu.fiches_size()));
    for (const ks_bench::FicheBench& m : recu.fiches())
      lues.emplace_back(m.numero(), QString::fromStdString(m.nom()), m.note(), TypeCouleurBench(m.couleur()), m.actif());
    benchmark::DoNotOptimize(lues.data());
  }
  AEtat.counters["octets"] = double(octets.size());
}
BENCHMARK(ProtobufFiches)->Unit(benchmark::kMicrosecond);
#endif

}  // namespace ks::bench_serialisateurs

BENCHMARK_MAIN();
