// The records the servers keep of their peers: one TypeClientIP per TCP
// connection, direct or relayed (TXiClientConnecte), and per UDP client that
// asked for servers (TXiClientPresent).
//
// A table addresses its records by row number (1-based). A row is read as a
// copy and written back with an explicit store; a deleted row leaves a hole
// that the next addition takes (the smallest first), so a row keeps its
// number for its whole life. Unique keys refuse an addition or a store that
// would repeat their value (EListError "Doublons non autorisés", the table
// unchanged). The other keys are answered by the lookups below, in the key's
// order (ties by row number).
//
// A record's two buffers (emission, reception) are made with the record
// (CreerBuffers, before it is added) and belong to the table once it is
// added: deleting the row, or freeing the table, releases them. Copies share
// them without counting.
//
// The credential fields (logins, passwords, challenge, mask) exist as the
// login fills them later; nothing here fills them or shows them.
//
// Threads: main thread only. Everyone works on copies: a handler that sends
// in the middle of a read re-reads the record before storing it.
#pragma once

#include <netinet/in.h>

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "core/application/ContextesActivation.h"
#include "core/application/InformationApplication.h"
#include "core/objects/Objet.h"
#include "core/objects/TypesDeBase.h"
#include "network/acces/EnvoiHost.h"
#include "network/transport/ChiffrementQuarn.h"
#include "network/transport/Trames.h"

namespace ks {

class TBufferDynamique;
class TCustomSocketFlux;

// What a connection may do; a connection is logged with one of the first three.
enum class TypeStatutConnexion : uint8_t {
  AutoriseModif, AutoriseModifRestreinte, AutoriseConsult, DemandeModif, DemandeModifRestreinte, DemandeConsult,
  NonAutorise, DemandeInvite, DemandeAdmin, DemandeAutomatique
};
enum class TypeGenreClientMetier : uint8_t { GCM_ZOL, GCM_VIESCOLAIRE };
enum class TypeModeDeLogin : uint8_t { ML_ModeAdministratif, ML_ModeEnseignant, ML_VieScolaire };
enum class TypeGenreBaseDemandee : uint8_t {
  GBD_Nul, GBD_BasePubliee, GBD_BaseAnneePrecedente, GBD_BaseArchive, GBD_BaseSauvegarde
};

// A file exchanged with the peer: its size and the bytes handled so far.
struct TypeInfosFichierClientIP {
  uint32_t Taille = 0;
  uint32_t NbRecu = 0;
};

// One peer.
struct TypeClientIP {
  sockaddr_in Adresse{};                 // for a relayed connection, the address the relay announced
  QStringList AdressesIpLocales;         // as the peer declared them
  TypeGenreProcess GenreClient = TypeGenreProcess::GP_Inconnu;
  TypeGenreClientMetier GenreClientMetier = TypeGenreClientMetier::GCM_ZOL;
  TypeProduitQuarnSolvane GenreProduit = TypeProduitQuarnSolvane::PQS_NONASSIGNE;
  QString Host;
  TypeVersion Version;
  QString StrVersion;
  TCustomSocketFlux* SocketClient = nullptr;  // nil for a relayed connection and once the socket closed
  bool ConnexionPrete = false;
  int32_t IdentConnexion = 0;                 // unique in the table
  int32_t IdentConnexionParent = 0;           // itself when direct, the relay's when relayed
  int32_t IdentConnexionServeur = 0;          // on the server behind a relay
  uint32_t IdentEtendu = 0;
  uint32_t IdentServeurDonnees = 0;
  uint32_t IdentServeurSecondaire = 0;
  TypeDefinitionProtocole Proto = TypeDefinitionProtocole::TCP;
  TypeStatutConnexion Statut = TypeStatutConnexion::NonAutorise;
  bool EnService = false;
  uint8_t GenreUtilisateur = 0;
  uint32_t IdentUtilisateur = 0;
  TypeModeDeLogin ModeDeLogin = TypeModeDeLogin::ML_ModeAdministratif;
  TypeLoginChiffre Login;
  TypeLoginChiffre LoginEtendu;
  TypeMotDePasseChiffre MotDePasse;
  TypeMotDePasseChiffre MotDePasseEtendu;
  TDateTime HeureConnexion = 0;
  TypeInfosFichierClientIP InfosReceptionFichier;
  TypeInfosFichierClientIP InfosEmissionFichier;
  bool TraitementLongEnCours = false;
  TypeGenreBaseDemandee GenreBaseDemandee = TypeGenreBaseDemandee::GBD_Nul;
  QString StrIdentiteClient;
  QString StrBaseDemandee;
  TBufferDynamique* BuffersCommunication[2] = {nullptr, nullptr};  // 0 emission, 1 reception
  uint32_t NbEchecsConnexionConsecutifs = 0;
  uint32_t NbEchecsConnexionTotal = 0;
  int32_t CompteurActivite = 0;  // ticks left before the peer is taken as gone
  TypeInfosFluxDonnees InfosFluxDonnees;
  uint8_t Challenge[16] = {};
  uint8_t Masque[16] = {};
  int32_t NbRequetesHttpEnCours = 0;
  int32_t NbReponsesHttpEnAttente = 0;
  bool PointsBlackListageConnexionARecuperer = false;

  // Makes the two buffers of a new record (REQUIRES: none yet).
  void CreerBuffers();
};

// Ticks of activity a new peer starts with: 18 of 10 s for TCP, 3 of 5 s for UDP.
inline constexpr int32_t CompteurActiviteTcp = 18;
inline constexpr int32_t CompteurActiviteUdp = 3;

class TXiClientsIP_;

// A walk over the rows in the table's order, not yet started; it drives a
// range-for loop too.
class TParcoursClientsIP {
 public:
  explicit TParcoursClientsIP(const TXiClientsIP_& ATable) : FTable(&ATable) {}
  // Moves to the next live row; false after the last.
  bool MoveNext();
  const TypeClientIP& Current() const;
  int32_t Numero() const { return FNumero; }

  TParcoursClientsIP& begin() { MoveNext(); return *this; }
  std::nullptr_t end() const { return nullptr; }
  bool operator!=(std::nullptr_t) const { return FNumero != 0; }
  void operator++() { MoveNext(); }
  const TypeClientIP& operator*() const { return Current(); }

 private:
  const TXiClientsIP_* FTable;
  int32_t FNumero = 0;
  bool FFini = false;
};

// The rows and their generic operations.
class TXiClientsIP_ : public TObject {
  KS_CLASSE_DECLAREE(TXiClientsIP_, TObject)
 public:
  ~TXiClientsIP_() override;

  // Adds a copy of ARecord; its row number. EListError on a unique key's value already there.
  int32_t Ajouter(const TypeClientIP& ARecord);
  // A copy of row ANumero; false when the row does not exist.
  bool Lire(int32_t ANumero, TypeClientIP& ARecord) const;
  // Stores ARecord into row ANumero; false when the row does not exist,
  // EListError on a unique key's value held by another row.
  bool Ecrire(int32_t ANumero, const TypeClientIP& ARecord);
  // Row ANumero in place, no copy (nil when it does not exist); valid until
  // the table next changes.
  const TypeClientIP* Consulter(int32_t ANumero) const { return Ligne(ANumero); }
  // Sets row ANumero's activity counter (no key changes); false when the
  // row does not exist.
  bool DefinirCompteurActivite(int32_t ANumero, int32_t AValeur);
  // Deletes row ANumero and releases its buffers; false when it does not exist.
  bool Supprimer(int32_t ANumero);
  // Live rows.
  int32_t Count() const { return FNombre; }
  // Live rows whose login is granted (a status below DemandeModif): a
  // fan-out to the logged connections walks no row when there is none.
  int32_t NombreLogues() const { return FNombreLogues; }
  // Whether ARecord's login is granted.
  static bool EstLogue(const TypeClientIP& ARecord) { return uint8_t(ARecord.Statut) < 3; }
  TParcoursClientsIP Parcours() const { return TParcoursClientsIP(*this); }
  // Moved by every row added or deleted and by every write that changes a
  // row's ident or socket: a row number found by one of those stays right
  // while this stays.
  uint64_t GenerationIdentsEtSockets() const { return FGenerationIdentsEtSockets; }

 protected:
  // Whether A and B may not both be in the table.
  virtual bool MemeCleUnique(const TypeClientIP& A, const TypeClientIP& B) const = 0;
  // The live row numbers where APredicat holds, in row order.
  template <class P>
  std::vector<int32_t> Rangs(P APredicat) const {
    std::vector<int32_t> rangs;
    for (std::size_t i = 0; i < FLignes.size(); ++i)
      if (FLignes[i] && APredicat(*FLignes[i])) rangs.push_back(int32_t(i + 1));
    return rangs;
  }
  // The first row where APredicat holds (0 when none), copied into ARecord when given.
  template <class P>
  int32_t Premier(P APredicat, TypeClientIP* ARecord) const {
    for (std::size_t i = 0; i < FLignes.size(); ++i)
      if (FLignes[i] && APredicat(*FLignes[i])) {
        if (ARecord) *ARecord = *FLignes[i];
        return int32_t(i + 1);
      }
    return 0;
  }
  const TypeClientIP* Ligne(int32_t ANumero) const;
  // Row numbers run from 1 to this (deleted rows included).
  int32_t NombreLignes() const { return int32_t(FLignes.size()); }

 private:
  friend class TParcoursClientsIP;
  void VerifierCleUnique(const TypeClientIP& ARecord, int32_t ANumeroIgnore) const;
  std::vector<std::optional<TypeClientIP>> FLignes;
  int32_t FNombre = 0;
  int32_t FNombreLogues = 0;
  uint64_t FGenerationIdentsEtSockets = 1;
};

// The TCP server's connections. Keys: IdentConnexion (unique);
// GenreUtilisateur, IdentUtilisateur; SocketClient, IdentConnexion;
// IdentConnexionServeur; IdentConnexionParent, IdentConnexion; Adresse
// (16 bytes); GenreClient, IdentServeurDonnees.
// The lookups by ident and by socket (each send and each read asks both)
// go through an index of the rows, made again at the first lookup after
// GenerationIdentsEtSockets moved; the others walk the rows. Main thread
// only, like the table.
class TXiClientConnecte : public TXiClientsIP_ {
  KS_CLASSE_DECLAREE(TXiClientConnecte, TXiClientsIP_)
 public:
  // The row of the ident (0 when absent), copied into ARecord when given.
  int32_t TrouverParIdent(int32_t AIdent, TypeClientIP* ARecord = nullptr) const;
  // The first row with that value (0 when none), copied into ARecord when given.
  int32_t TrouverParAdresse(const sockaddr_in& AAdresse, TypeClientIP* ARecord = nullptr) const;
  int32_t TrouverParSocket(const TCustomSocketFlux* ASocket, TypeClientIP* ARecord = nullptr) const;
  int32_t TrouverParIdentServeur(int32_t AIdentConnexionServeur, TypeClientIP* ARecord = nullptr) const;
  // The rows of the connections that AIdent carries, AIdent excluded, by ident.
  std::vector<int32_t> ListerRelayes(int32_t AIdent) const;
  // The rows of a user's connections, by ident.
  std::vector<int32_t> LignesUtilisateur(uint8_t AGenreUtilisateur, uint32_t AIdentUtilisateur) const;
  // The rows of a kind of process, by data server then ident (the kind alone with AIdentServeurDonnees empty).
  std::vector<int32_t> LignesGenreClient(TypeGenreProcess AGenreClient,
                                         std::optional<uint32_t> AIdentServeurDonnees = std::nullopt) const;

 protected:
  bool MemeCleUnique(const TypeClientIP& A, const TypeClientIP& B) const override;

 private:
  void IndexerSiBesoin() const;
  mutable uint64_t FGenerationIndex = 0;
  mutable std::unordered_map<int32_t, int32_t> FRangParIdent;
  // A socket's row of smallest ident.
  mutable std::unordered_map<const TCustomSocketFlux*, int32_t> FRangParSocket;
};

// The UDP server's clients. Keys: Adresse (16 bytes, unique), IdentConnexion (unique).
class TXiClientPresent : public TXiClientsIP_ {
  KS_CLASSE_DECLAREE(TXiClientPresent, TXiClientsIP_)
 public:
  int32_t TrouverParAdresse(const sockaddr_in& AAdresse) const;
  int32_t TrouverParIdent(int32_t AIdent) const;

 protected:
  bool MemeCleUnique(const TypeClientIP& A, const TypeClientIP& B) const override;
};

}  // namespace ks
