// The data server's base-file delegate as the console reaches it, and the
// undoable steps its operations push.
//
// The console's handlers (the upload, the SOAP services) find the one object
// registered under IAuxSWGestionFichierBase in the extension dictionary; the
// data server registers it at start (programme/GestionFichierBaseDistante.h).

#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/objects/ObjetInterfacable.h"

class QByteArray;

namespace ks {

class TStream;

// What an action did, undone.
class TAction : public TObject {
  KS_CLASSE_DECLAREE(TAction, TObject)
 public:
  virtual void Defaire() = 0;
};

// Steps pushed in order; owns them. Defaire pops and undoes them, last first,
// freeing each, and stops at the first exception (raised again; the steps
// below stay). Freed, it frees those left without undoing them.
class TPileActions {
 public:
  void Empiler(std::unique_ptr<TAction> AAction);
  // The top action, no longer owned; nil when the stack is empty.
  std::unique_ptr<TAction> Depiler();
  void Defaire();
  int32_t Nombre() const { return int32_t(FActions.size()); }

 private:
  std::vector<std::unique_ptr<TAction>> FActions;
};

struct IAuxSWGestionFichierBase : virtual IInterface {
  KS_INTERFACE(IAuxSWGestionFichierBase, "{64C07AF8-0FBA-4260-8418-D5D6EF3E85A4}")
  virtual void NouvelleBase(const QString& ANomFichier, bool AForcerEcrasement) = 0;
  virtual void ChargerBase(const QString& ACheminRelatif) = 0;
  virtual void Enregistrer() = 0;
  virtual void EnregistrerSous(const QString& ACheminRelatif) = 0;
  virtual void Renommer(const QString& AAncienCheminRelatif, const QString& ANouveauNom) = 0;
  virtual void EcrireCopieBase(QByteArray& AOctets) = 0;
  virtual void GetBases(const QStringList& ACategories, QString& AXml) = 0;
  virtual void GetCarteIdentiteBase(const QString& ACheminRelatif, QString& AXml) = 0;
  virtual void GererRepertoire(const QString& ACode, const QString& ACategorie, const QString& ACheminAbsolu) = 0;
  virtual void SupprimerRepertoire(const QString& ACode) = 0;
  virtual void SupprimerBase(const QString& ACheminRelatif) = 0;
  // Only the replacement's path is used.
  virtual void RemplacerBaseCourante(const QString& ABaseCourante, const QString& ABaseRemplacement,
                                     const QString& ARepertoireSauvegarde) = 0;
  virtual void GererErreurBaseCourante(const QString& AMessage) = 0;
  virtual void FabriquerZipPreparationAnneeSuivante() = 0;
  // Keeps AFlux as ANomFichier (a bare name) in a new folder of the uploads;
  // ACheminRelatif: the coded path of the file kept. Raises on refusal.
  virtual void TelechargerBase(const QString& ANomFichier, TStream* AFlux, QString& ACheminRelatif) = 0;
  virtual bool PreparerNouvelleBaseCourante(TPileActions& APile) = 0;

 protected:
  ~IAuxSWGestionFichierBase() = default;
};

}  // namespace ks
