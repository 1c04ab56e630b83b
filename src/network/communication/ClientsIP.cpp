/*
 * Keeps peer records in a vector of optional slots, a row number being the slot's index plus one.
 * Additions, stores and deletions go through the base table, which asks the derived class's
 * MemeCleUnique whether two records clash and keeps the live count, the logged count and a
 * generation counter in step with the slots. TXiClientConnecte compares that counter with the
 * value its index was built at to know when to rebuild; TXiClientPresent walks the slots instead.
 */
#include "network/communication/ClientsIP.h"

#include <algorithm>
#include <cstring>

#include "core/objects/Exception.h"
#include "network/transport/BufferDynamique.h"

namespace ks {

namespace {

// Compares the whole structure, padding included, so both addresses must have been zeroed before
// being filled or equal ones will differ.
bool MemeAdresseClientsIP(const sockaddr_in& A, const sockaddr_in& B) { return std::memcmp(&A, &B, sizeof A) == 0; }

}  // namespace

// The record holds plain pointers and has no destructor: until it is added to a table, whoever
// made the buffers must release them.
void TypeClientIP::CreerBuffers() {
  BuffersCommunication[0] = TBufferDynamique::Create(512);
  BuffersCommunication[1] = TBufferDynamique::Create(512);
}

// ---------------------------------------------------------------------------
// The walk

bool TParcoursClientsIP::MoveNext() {
  if (FFini) return false;
  const auto& lignes = FTable->FLignes;
  // FNumero, 1-based, is also the 0-based index of the slot after the current row: after row 2 the
  // search resumes at index 2, which is row 3.
  for (std::size_t i = std::size_t(FNumero); i < lignes.size(); ++i)
    if (lignes[i]) {
      FNumero = int32_t(i + 1);
      return true;
    }
  // Zero is what ends a range-for, through operator!=; FFini is needed as well, since a further
  // call would otherwise start again from the first row.
  FNumero = 0;
  FFini = true;
  return false;
}

// Requires that the last MoveNext returned true; with FNumero at 0 the index would wrap round.
const TypeClientIP& TParcoursClientsIP::Current() const { return *FTable->FLignes[std::size_t(FNumero - 1)]; }

// ---------------------------------------------------------------------------
// The rows

TXiClientsIP_::~TXiClientsIP_() {
  // Deleting the last live row also drops the holes before it, so the size falls to 0 and the loop
  // ends. Supprimer makes no virtual call, which matters here because the derived part is already
  // destroyed.
  for (int32_t numero = 1; numero <= int32_t(FLignes.size()); ++numero) Supprimer(numero);
}

const TypeClientIP* TXiClientsIP_::Ligne(int32_t ANumero) const {
  if (ANumero < 1 || ANumero > int32_t(FLignes.size()) || !FLignes[std::size_t(ANumero - 1)]) return nullptr;
  return &*FLignes[std::size_t(ANumero - 1)];
}

// ANumeroIgnore lets a row keep its own key when it is stored again; 0 matches no row, so an
// addition is checked against all of them.
void TXiClientsIP_::VerifierCleUnique(const TypeClientIP& ARecord, int32_t ANumeroIgnore) const {
  for (std::size_t i = 0; i < FLignes.size(); ++i)
    if (FLignes[i] && int32_t(i + 1) != ANumeroIgnore && MemeCleUnique(*FLignes[i], ARecord))
      throw EListError(Exception_RS_DoublonsNonAutorises());
}

int32_t TXiClientsIP_::Ajouter(const TypeClientIP& ARecord) {
  // Checked before anything changes, so a refusal leaves slots and counters as they were.
  VerifierCleUnique(ARecord, 0);
  auto trou = std::find_if(FLignes.begin(), FLignes.end(), [](const auto& ALigne) { return !ALigne; });
  // The iterator is taken from insert because growing the vector may invalidate the old one.
  if (trou == FLignes.end()) trou = FLignes.insert(FLignes.end(), std::nullopt);
  *trou = ARecord;
  ++FNombre;
  ++FGenerationIdentsEtSockets;
  if (EstLogue(ARecord)) ++FNombreLogues;
  return int32_t(trou - FLignes.begin()) + 1;
}

bool TXiClientsIP_::Lire(int32_t ANumero, TypeClientIP& ARecord) const {
  const TypeClientIP* ligne = Ligne(ANumero);
  if (!ligne) return false;
  ARecord = *ligne;
  return true;
}

// Replaces the buffer pointers without releasing the old ones, so ARecord should carry those read
// from the row.
bool TXiClientsIP_::Ecrire(int32_t ANumero, const TypeClientIP& ARecord) {
  if (!Ligne(ANumero)) return false;
  VerifierCleUnique(ARecord, ANumero);
  const TypeClientIP& avant = *FLignes[std::size_t(ANumero - 1)];
  // Done before the slot is overwritten, as avant refers to it. Going from NonAutorise to
  // AutoriseConsult adds 1 - 0; a store that leaves the login state alone adds 0.
  FNombreLogues += int32_t(EstLogue(ARecord)) - int32_t(EstLogue(avant));
  if (avant.IdentConnexion != ARecord.IdentConnexion || avant.SocketClient != ARecord.SocketClient)
    ++FGenerationIdentsEtSockets;
  FLignes[std::size_t(ANumero - 1)] = ARecord;
  return true;
}

bool TXiClientsIP_::DefinirCompteurActivite(int32_t ANumero, int32_t AValeur) {
  if (!Ligne(ANumero)) return false;
  FLignes[std::size_t(ANumero - 1)]->CompteurActivite = AValeur;
  return true;
}

bool TXiClientsIP_::Supprimer(int32_t ANumero) {
  const TypeClientIP* ligne = Ligne(ANumero);
  if (!ligne) return false;
  // The buffers and the status are read through ligne, so both steps must come before the reset
  // that destroys the record.
  for (TBufferDynamique* buffer : ligne->BuffersCommunication)
    if (buffer) buffer->ReleaseRef();
  if (EstLogue(*ligne)) --FNombreLogues;
  FLignes[std::size_t(ANumero - 1)].reset();
  --FNombre;
  ++FGenerationIdentsEtSockets;
  // Holes at the end are no rows at all.
  while (!FLignes.empty() && !FLignes.back()) FLignes.pop_back();
  return true;
}

// ---------------------------------------------------------------------------
// Connections

bool TXiClientConnecte::MemeCleUnique(const TypeClientIP& A, const TypeClientIP& B) const {
  return A.IdentConnexion == B.IdentConnexion;
}

// The generation starts at 1 and FGenerationIndex at 0, so the first lookup builds the index even
// for an empty table. Rows without a socket are indexed too, under the null pointer.
void TXiClientConnecte::IndexerSiBesoin() const {
  if (FGenerationIndex == GenerationIdentsEtSockets()) return;
  FRangParIdent.clear();
  FRangParSocket.clear();
  for (int32_t rang = 1; rang <= NombreLignes(); ++rang) {
    const TypeClientIP* ligne = Ligne(rang);
    if (!ligne) continue;
    FRangParIdent.emplace(ligne->IdentConnexion, rang);  // unique: one row per ident
    // The key orders a socket's rows by ident: the first is the smallest.
    const auto [place, nouvelle] = FRangParSocket.emplace(ligne->SocketClient, rang);
    // With ident 8 in row 1 and ident 5 in row 2 on one socket, the entry starts at 1 and moves to
    // 2.
    if (!nouvelle && ligne->IdentConnexion < Ligne(place->second)->IdentConnexion) place->second = rang;
  }
  // Recorded last, so that a rebuild cut short by an exception is done again at the next lookup.
  FGenerationIndex = GenerationIdentsEtSockets();
}

int32_t TXiClientConnecte::TrouverParIdent(int32_t AIdent, TypeClientIP* ARecord) const {
  IndexerSiBesoin();
  const auto trouve = FRangParIdent.find(AIdent);
  if (trouve == FRangParIdent.end()) return 0;
  // Ligne needs no null check here: a deletion moves the generation, so an index that is up to
  // date names live rows.
  if (ARecord) *ARecord = *Ligne(trouve->second);
  return trouve->second;
}

int32_t TXiClientConnecte::TrouverParAdresse(const sockaddr_in& AAdresse, TypeClientIP* ARecord) const {
  return Premier([&](const TypeClientIP& C) { return MemeAdresseClientsIP(C.Adresse, AAdresse); }, ARecord);
}

int32_t TXiClientConnecte::TrouverParSocket(const TCustomSocketFlux* ASocket, TypeClientIP* ARecord) const {
  IndexerSiBesoin();
  const auto trouve = FRangParSocket.find(ASocket);
  if (trouve == FRangParSocket.end()) return 0;
  if (ARecord) *ARecord = *Ligne(trouve->second);
  return trouve->second;
}

int32_t TXiClientConnecte::TrouverParIdentServeur(int32_t AIdentConnexionServeur, TypeClientIP* ARecord) const {
  return Premier([&](const TypeClientIP& C) { return C.IdentConnexionServeur == AIdentConnexionServeur; }, ARecord);
}

// A direct connection is its own parent, hence the second test. With ident 5 in row 1 carrying 11
// in row 2 and 9 in row 3, the result is {3, 2}. Connections carried by 9 or 11 in turn are not
// followed.
std::vector<int32_t> TXiClientConnecte::ListerRelayes(int32_t AIdent) const {
  std::vector<int32_t> rangs = Rangs(
      [&](const TypeClientIP& C) { return C.IdentConnexionParent == AIdent && C.IdentConnexion != AIdent; });
  std::stable_sort(rangs.begin(), rangs.end(),
                   [&](int32_t A, int32_t B) { return Ligne(A)->IdentConnexion < Ligne(B)->IdentConnexion; });
  return rangs;
}

std::vector<int32_t> TXiClientConnecte::LignesUtilisateur(uint8_t AGenreUtilisateur,
                                                          uint32_t AIdentUtilisateur) const {
  return Rangs([&](const TypeClientIP& C) {
    return C.GenreUtilisateur == AGenreUtilisateur && C.IdentUtilisateur == AIdentUtilisateur;
  });
}

std::vector<int32_t> TXiClientConnecte::LignesGenreClient(TypeGenreProcess AGenreClient,
                                                          std::optional<uint32_t> AIdentServeurDonnees) const {
  std::vector<int32_t> rangs = Rangs([&](const TypeClientIP& C) {
    return C.GenreClient == AGenreClient && (!AIdentServeurDonnees || C.IdentServeurDonnees == *AIdentServeurDonnees);
  });
  // Rows 1, 2, 3 on servers 7, 2, 7 come out as {2, 1, 3}. When a server is given, the rows kept
  // all share it and the sort moves nothing.
  std::stable_sort(rangs.begin(), rangs.end(), [&](int32_t A, int32_t B) {
    return Ligne(A)->IdentServeurDonnees < Ligne(B)->IdentServeurDonnees;
  });
  return rangs;
}

// ---------------------------------------------------------------------------
// Present clients

bool TXiClientPresent::MemeCleUnique(const TypeClientIP& A, const TypeClientIP& B) const {
  // Either key alone is enough to refuse a record. The same IP on ports 1000 and 1001 gives two
  // distinct addresses, so both fit if their idents differ.
  return A.IdentConnexion == B.IdentConnexion || MemeAdresseClientsIP(A.Adresse, B.Adresse);
}

int32_t TXiClientPresent::TrouverParAdresse(const sockaddr_in& AAdresse) const {
  return Premier([&](const TypeClientIP& C) { return MemeAdresseClientsIP(C.Adresse, AAdresse); }, nullptr);
}

int32_t TXiClientPresent::TrouverParIdent(int32_t AIdent) const {
  return Premier([&](const TypeClientIP& C) { return C.IdentConnexion == AIdent; }, nullptr);
}

KS_CLASSE_DEFINIE(TXiClientsIP_)
KS_CLASSE_DEFINIE(TXiClientConnecte)
KS_CLASSE_DEFINIE(TXiClientPresent)

}  // namespace ks
