// The orders of the protocol: the table in which a communication object
// declares the orders it accepts, how one is dispatched to its handler, and
// every order of the suite with its id, name, admitted parameter sizes and
// parameter record.
//
// Ids are 32-bit unsigned. Sizes are those of the parameters in bytes,
// bounds included, never above TailleMaxParametresOrdre. Business requests
// have no id of their own: they travel inside CM_ENVOYER_OrdreReseau and
// their answers inside CM_REPONDRE_OrdreReseau. Id 0 is the heartbeat (never
// declared) and id 3 is never declared.
//
// Threads: a table belongs to its communication object, on the main thread.
#pragma once

#include <netinet/in.h>

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "core/application/ContextesActivation.h"
#include "core/objects/Objet.h"
#include "core/serialisation/ChainesCourtes.h"
#include "network/transport/InfosEchange.h"

namespace ks {

static_assert(std::endian::native == std::endian::little, "parameter records are little-endian in memory");

// 200 MiB: the largest admitted parameter block; larger bounds are stored as it.
inline constexpr uint32_t TailleMaxParametresOrdre = 209715200;

// The handler of an order: true lets the receive loop go on with the next
// frame, false stops it until the next read event. aParametre is nil when
// there are no parameters.
using TypeTraitementOrdre =
    std::function<bool(const sockaddr_in& aAdresseDistant, const TypeInfosEchange& aInfosEchange, uint32_t aOrdreId,
                       const uint8_t* aParametre, uint32_t aTaille)>;

// One row of an order table.
struct TypeOrdreReseau {
  uint32_t OrdreID = 0;
  QString Nom;
  uint32_t TailleMin = 0;
  uint32_t TailleMax = 0;
  TypeTraitementOrdre TraitementOrdre;
};

// The table of the orders a communication object accepts, unique on the id
// and kept sorted by it. Rows are never removed; the table lives as long as
// its communication object, which makes and frees it.
class TXiOrdreReseau : public TObject {
  KS_CLASSE_DECLAREE(TXiOrdreReseau, TObject)
 public:
  // Adds a row; a bound above TailleMaxParametresOrdre is stored as it.
  // Declaring an id twice is a programming error: EListError "Doublons non
  // autorisés", the table unchanged.
  void DefinirOrdreReseau(uint32_t aOrdreID, const QString& aNom, uint32_t aTailleMin, uint32_t aTailleMax,
                          TypeTraitementOrdre aTraitement);
  // The row of the id, copied into AOrdre; false when the id is not declared.
  bool TrouverOrdreReseau(uint32_t aOrdreID, TypeOrdreReseau& AOrdre) const;
  // The row of the id, nil when not declared (valid until the next declaration).
  const TypeOrdreReseau* Ordre(uint32_t aOrdreID) const;
  // The row's name, or the id in upper-case hexadecimal ("%x") when the id
  // is not declared.
  QString StrOrdreReseau(uint32_t aOrdreId) const;
  int32_t Count() const { return int32_t(FOrdres.size()); }

 private:
  // The place of the id's row, or where it belongs.
  bool Chercher(uint32_t aOrdreID, int32_t& APosition) const;
  std::vector<TypeOrdreReseau> FOrdres;
};

// Whether ATaille is within the row's bounds (unsigned, bounds included).
inline bool TailleOrdreAdmise(const TypeOrdreReseau& AOrdre, uint32_t ATaille) {
  return AOrdre.TailleMin <= ATaille && ATaille <= AOrdre.TailleMax;
}

// Calls the row's handler with the parameters (nil and 0 for an empty block)
// and answers its result; false without handler or when the handler raises
// an Exception (anything else propagates). AParametres is released after the
// call in every case.
bool AppelerTraitementOrdre(const TypeOrdreReseau& AOrdre, const sockaddr_in& aAdresseDistant,
                            const TypeInfosEchange& aInfosEchange, QByteArray& AParametres, uint32_t aOrdreId);

// ---------------------------------------------------------------------------
// The orders of the suite.

inline constexpr uint32_t CM_DEMANDER_PRESENCE = 0x1;
inline constexpr uint32_t CM_SIGNALER_PRESENCE = 0x2;
inline constexpr uint32_t CM_ENVOYER_HOST = 0x6;
inline constexpr uint32_t CM_ENVOYER_OrdreReseau = 0x70003;
inline constexpr uint32_t CM_REPONDRE_OrdreReseau = 0x70004;
inline constexpr uint32_t CM_DEBUT_REQUETE = 0x70010;
inline constexpr uint32_t CM_FIN_REQUETE = 0x70011;
inline constexpr uint32_t CM_DECONNEXION = 0xA0001;
inline constexpr uint32_t CM_ENVOYER_TRAITEMENT_LONG = 0xC0001;
inline constexpr uint32_t CM_REPONDRE_TRAITEMENT_LONG = 0xC0002;
inline constexpr uint32_t CM_TRAITEMENT_LONG_MODIFIE = 0xC0003;
inline constexpr uint32_t CM_DEMANDER_IDENT_CONNEXION = 0x110001;
inline constexpr uint32_t CM_ENVOYER_IDENT_CONNEXION = 0x110002;

// Id, name and admitted sizes of an order of the suite.
struct TypeDescriptionOrdre {
  uint32_t OrdreID;
  const char* Nom;
  uint32_t TailleMin;
  uint32_t TailleMax;
};

// Every order of the suite, in id order (the heartbeat excepted).
inline constexpr TypeDescriptionOrdre OrdresDuProtocole[] = {
    {CM_DEMANDER_PRESENCE, "CM_DEMANDER_PRESENCE", 12, 12},
    {CM_SIGNALER_PRESENCE, "CM_SIGNALER_PRESENCE", 0, 0},
    {CM_ENVOYER_HOST, "CM_ENVOYER_HOST", 53, 102400},
    {CM_ENVOYER_OrdreReseau, "CM_ENVOYER_OrdreReseau", 277, TailleMaxParametresOrdre},
    {CM_REPONDRE_OrdreReseau, "CM_REPONDRE_OrdreReseau", 262, TailleMaxParametresOrdre},
    {CM_DEBUT_REQUETE, "CM_DEBUT_REQUETE", 0, 4},
    {CM_FIN_REQUETE, "CM_FIN_REQUETE", 0, 4},
    {CM_DECONNEXION, "CM_DECONNEXION", 16, 16},
    {CM_ENVOYER_TRAITEMENT_LONG, "CM_ENVOYER_TRAITEMENT_LONG", 403, 403},
    {CM_REPONDRE_TRAITEMENT_LONG, "CM_REPONDRE_TRAITEMENT_LONG", 1, 1},
    {CM_TRAITEMENT_LONG_MODIFIE, "CM_TRAITEMENT_LONG_MODIFIE", 403, 403},
    {CM_DEMANDER_IDENT_CONNEXION, "CM_DEMANDER_IDENT_CONNEXION", 4, 20},
    {CM_ENVOYER_IDENT_CONNEXION, "CM_ENVOYER_IDENT_CONNEXION", 8, 16},
};

// The description of an order of the suite, nil for another id.
const TypeDescriptionOrdre* DescriptionOrdre(uint32_t aOrdreID);
// Declares an order of the suite in ATable with its name and sizes.
void DefinirOrdreDuProtocole(TXiOrdreReseau& ATable, uint32_t aOrdreID, TypeTraitementOrdre aTraitement);

// The fixed parameter records, byte for byte as they travel (little-endian,
// no padding). CM_ENVOYER_HOST and the two network-order orders carry
// serialised blocks of their own; CM_SIGNALER_PRESENCE carries nothing.

// CM_DEMANDER_PRESENCE: the asker's process kind, then its application name
// as a length byte and 10 bytes in the ANSI code page.
struct [[gnu::packed]] TypeParamDemanderPresence {
  uint8_t GenreProcess = 0;
  uint8_t LongueurNomApplication = 0;
  char NomApplication[10] = {};
};
static_assert(sizeof(TypeParamDemanderPresence) == 12);

// CM_DEBUT_REQUETE, CM_FIN_REQUETE: the connection whose request starts or ends.
struct [[gnu::packed]] TypeParamRequete {
  int32_t aIdentEmetteur = 0;
};
static_assert(sizeof(TypeParamRequete) == 4);

// CM_DECONNEXION: the cause, 7 zero bytes, then the end of the black-listing
// (a TDateTime, 0 unless the cause is MDA_AdresseIpBlacklistee).
struct [[gnu::packed]] TypeParamDeconnexion {
  TypeModeDeconnexionApplicatif Cause = TypeModeDeconnexionApplicatif::MDA_Aucun;
  uint8_t Reserve[7] = {};
  double FinBlacklistage = 0;
};
static_assert(sizeof(TypeParamDeconnexion) == 16);

// CM_ENVOYER_TRAITEMENT_LONG (aActiver, aInfos) and CM_TRAITEMENT_LONG_MODIFIE
// (the new state; receivers do not read the text, senders zero it).
// aInfos holds the bytes of a TypeChaineCourte200 (16-bit length, 200 UTF-16 places).
struct [[gnu::packed]] TypeParamTraitementLong {
  uint8_t aActiver = 0;
  uint8_t aInfos[sizeof(TypeChaineCourte200)] = {};

  QString Infos() const {
    TypeChaineCourte200 infos;
    std::memcpy(&infos, aInfos, sizeof aInfos);
    return infos;
  }
  void SetInfos(const QString& ATexte) {
    const TypeChaineCourte200 infos(ATexte);
    std::memcpy(aInfos, &infos, sizeof aInfos);
  }
};
static_assert(sizeof(TypeParamTraitementLong) == 403);

// CM_REPONDRE_TRAITEMENT_LONG: the accepted state.
struct [[gnu::packed]] TypeParamReponseTraitementLong {
  uint8_t Accepte = 0;
};
static_assert(sizeof(TypeParamReponseTraitementLong) == 1);

// CM_DEMANDER_IDENT_CONNEXION: the local ident, then for a relay the relayed
// process's address (4 bytes without it, 20 with it).
struct [[gnu::packed]] TypeParamDemanderIdentConnexion {
  int32_t aIdentLocal = 0;
  sockaddr_in AdresseRelayee{};
};
static_assert(sizeof(TypeParamDemanderIdentConnexion) == 20);

// CM_ENVOYER_IDENT_CONNEXION: four idents (the 8-byte form carries the first two).
struct [[gnu::packed]] TypeParamEnvoyerIdentConnexion {
  int32_t IdentLocal = 0;
  int32_t IdentFinal = 0;
  int32_t IdentServeurDonnees = 0;
  int32_t IdentControleur = 0;
};
static_assert(sizeof(TypeParamEnvoyerIdentConnexion) == 16);

// The bytes of a parameter record, its first ATaille bytes (all by default).
template <class T>
QByteArray OctetsParametres(const T& AParametres, qsizetype ATaille = qsizetype(sizeof(T))) {
  return QByteArray(reinterpret_cast<const char*>(&AParametres), std::min(ATaille, qsizetype(sizeof(T))));
}
// Reads a parameter block of ATaille bytes into a record: the fields it
// holds, the others left zero. False, the record cleared, when the block is
// longer than the record.
template <class T>
bool LireParametres(const uint8_t* AParametre, uint32_t ATaille, T& AParametres) {
  AParametres = T{};
  if (ATaille > sizeof(T)) return false;
  if (ATaille) std::memcpy(&AParametres, AParametre, ATaille);
  return true;
}

}  // namespace ks
