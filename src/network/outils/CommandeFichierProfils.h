// The profiles-file command: a client sends a file of profiles (its name and
// its whole content) for the server to take in. This server takes none: its
// execution answers the error "Pas supporté", and nothing is written.
//
// Request fields after the inherited part: string (the file name), then the
// whole content as a sized block (the binary formatter's stream: 4-byte size,
// then the bytes); read back into a new memory stream positioned at 0.
//
// Threads: the main thread. Ownership: the command owns its content.
#pragma once

#include <QString>
#include <memory>

#include "core/objects/ChainesRessources.h"
#include "network/orders/OrdreReseau.h"

namespace ks {

class TMemoryStream;

KS_CHAINE_RESSOURCE_EXTERNE(CommandeFichierProfils, PasSupporte)

class TCommandeFichierProfils : public TCommandeReseau {
  KS_CLASSE_DECLAREE(TCommandeFichierProfils, TCommandeReseau)
 public:
  // The virtual constructor (an order re-created by its name).
  explicit TCommandeFichierProfils(bool AutoLiberation = false);
  // A command that waits for its answer, with a copy of AContenu.
  TCommandeFichierProfils(IInterlocuteur* AContexte, const QString& ANomFichier, const QByteArray& AContenu);
  ~TCommandeFichierProfils() override;

  // A TErreur "Pas supporté".
  void Traiter(Ptr<IResultat>& AResultat) override;
  void SerialiserRequete(IFormatter* AFormateur) override;
  void DeserialiserRequete(IFormatter* AFormateur) override;

  const QString& NomFichier() const { return FNomFichier; }
  TMemoryStream* Contenu() const { return FContenu.get(); }

 private:
  QString FNomFichier;
  std::unique_ptr<TMemoryStream> FContenu;
};

// Declares the command's meta-information (InitialiserNetwork).
void DeclarerMetaInfoCommandeFichierProfils();

}  // namespace ks
