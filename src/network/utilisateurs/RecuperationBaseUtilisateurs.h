// The fetch of the users base: a copy asks the owner of the users base (the
// controller of the suite, through the party of kind 8, the controller link)
// for the users base, whole or without its users part, and takes the answer
// in place of its own content.
//
// Wire fields (after those of TOrdreReseau):
//   request: the part wanted (Boolean: 0 the whole users base; 1 without the
//     stored tables "Solamir", "GroupeUtilisateurs", "Utilisateur" and
//     "AffectationUtilisateur", the servers and their states kept);
//   answer: the part again (Boolean), then the stream (a 32-bit size, at
//     most the bytes left, and the bytes): the users-base transfer stream
//     (IGestionNetBaseUtilisateurs::EcrireDansFlux), the server states after
//     the base.
// The command expects an answer.
//
// Who serves it: the owner of the users base alone. A copy (this program's
// users base is always one) refuses to write its users base, which holds
// every user's recoverable password, for whoever asks: the data server's
// clients get the refusal as the answer. What a copy loads comes only from
// the answer to its own fetch, read by its controller client; a stream that
// cannot be read is refused and leaves the users base as it was.
//
// Threads: the main thread.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>

#include "network/orders/OrdreReseau.h"

namespace ks {

class TMemoryStream;

// The party of the controller link, which carries the users-base exchanges.
inline constexpr uint32_t IdentifiantInterlocuteurControleurUTI = 8;
// The special authorisation a fetch is sent with.
inline constexpr int32_t AutorisationsRecuperationUTI = 2;

// The parts of the users base a fetch asks for.
inline constexpr uint8_t PartieUTIComplete = 0;
inline constexpr uint8_t PartieUTISansUtilisateurs = 1;

class TCommandeReseauBaseUtilisateurs : public TCommandeReseau {
  KS_CLASSE_DECLAREE(TCommandeReseauBaseUtilisateurs, TCommandeReseau)
 public:
  explicit TCommandeReseauBaseUtilisateurs(bool AutoLiberation = false) : TCommandeReseau(AutoLiberation) {}
  // Sending: AContexte is the party of the controller link; an answer is expected.
  explicit TCommandeReseauBaseUtilisateurs(IInterlocuteur* AContexte);
};

class TCommandeRecupererBaseUtilisateurs : public TCommandeReseauBaseUtilisateurs {
  KS_CLASSE_DECLAREE(TCommandeRecupererBaseUtilisateurs, TCommandeReseauBaseUtilisateurs)
 public:
  explicit TCommandeRecupererBaseUtilisateurs(bool AutoLiberation = false);
  explicit TCommandeRecupererBaseUtilisateurs(IInterlocuteur* AContexte);
  ~TCommandeRecupererBaseUtilisateurs() override;

  // On the owner of the users base: the stream filled with the part asked.
  // A copy refuses (Exception), and so does a program without users base.
  void Traiter(Ptr<IResultat>& AResultat) override;
  void SerialiserRequete(IFormatter* AFormateur) override;
  void DeserialiserRequete(IFormatter* AFormateur) override;
  void SerialiserReponse(IFormatter* AFormateur) override;
  void DeserialiserReponse(IFormatter* AFormateur) override;

  // On the asking side, once the answer is read: the whole users base is
  // merged into this one (IGestionNetBaseUtilisateurs::FusionnerDepuisFlux:
  // rows kept under their idents keep their numbers, rows the owner no
  // longer has go); the part without users takes the place of the content.
  // Either way the stream is read whole into a temporary base first: a
  // stream that cannot be read raises and changes nothing.
  void ChargerReponse();

  uint8_t FPartie = PartieUTIComplete;
  // The stream: filled on the owner, received on the asking side.
  std::unique_ptr<TMemoryStream> FFlux;
};

// Asks the owner of the users base for APartie through the controller link
// (synchronous, authorisation 2) and loads the answer. True when both went
// through; otherwise False with the reason in AErreur (the users base as it
// was). Without a users base of its own to load into, nothing is sent.
// Raises nothing. The first form takes the party of identifier 8 of the
// registered interlocutor manager; the second the party given (a client
// object's own, over its direct connection).
bool DemanderBaseUtilisateurs(uint8_t APartie, QString& AErreur);
bool DemanderBaseUtilisateurs(IInterlocuteur* AControleur, uint8_t APartie, QString& AErreur);
// The whole users base (asked after the login) and the servers alone (asked before it).
inline bool DemanderInfosUtilisateurs(QString& AErreur) { return DemanderBaseUtilisateurs(PartieUTIComplete, AErreur); }
inline bool DemanderInfosProfilsServeurs(QString& AErreur) {
  return DemanderBaseUtilisateurs(PartieUTISansUtilisateurs, AErreur);
}

// Declares the fetch command (the network library's start-up).
void DeclarerMetaInfoRecuperationBaseUtilisateurs();

}  // namespace ks
