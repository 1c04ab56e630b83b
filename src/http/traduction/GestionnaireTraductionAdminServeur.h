// The text table of the data server's web administration console: the keys
// and French texts of its translations script (GestionnaireTraductionHttp.h).
//
// TGestionnaireTraductionAdminServeur holds the console's groups of keys
// (TextesConsoleAdminServeur.def, in the order the script adds them) and
// makes their texts: resource strings, read when the script is built, some
// formatted with the product's name (from the application information) or
// with the product's HTTP server name (FNomServeurHttp); seven of them come
// from the product layer (TraductionProduit), which must answer them.
// TKSGestionnaireTraductionAdminServeur is that product layer: the space's
// script is the shared components' entries, the console's groups, then the
// product's own window (TextesFenetreProduit.def).
//
// The console's one space is Console_AdminServeur; any other space has no
// translations script.
//
// Threads: the main thread.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

#include "core/objects/Exception.h"
#include "core/objects/Interface.h"
#include "http/traduction/GestionnaireTraductionHttp.h"

namespace ks {

struct IInformationApplication;

// The spaces of the console.
enum class TypeAccesAdminServeur : uint8_t { Console_AdminServeur };


class TGestionnaireTraductionAdminServeur : public TGestionnaireTraductionHttp {
  KS_CLASSE_DECLAREE(TGestionnaireTraductionAdminServeur, TGestionnaireTraductionHttp)
 public:
  // AListeFichiersJs: the script files of a space (the declaration of the
  // console's web files); AInformationApplication: the product (counted).
  TGestionnaireTraductionAdminServeur(TListeFichiersJs AListeFichiersJs, IInformationApplication* AInformationApplication);
  ~TGestionnaireTraductionAdminServeur() override;

  // The product's HTTP server name that two texts show.
  const QString& NomServeurHttp() const { return FNomServeurHttp; }

 protected:
  bool EspaceTraduit(uint8_t AEspace) override;
  // The space's script files, then ConstruireTraductions with them.
  void ConstruirePage(uint8_t AEspace) override;
  // The whole script of a space of the console.
  virtual void ConstruireTraductions(TypeAccesAdminServeur AGenreEspace, const QStringList& AListeFichiers) = 0;
  // The product's text of AKey ("group.key") in ATexte; False when the layer
  // has none (none here).
  virtual bool TraductionProduit(const QString& ACle, QString& ATexte);

  // The product's text of ACle; raises ENotImplemented "Surcharge traduction
  // absente, aurait dû être redéfinie au niveau produit" when it has none.
  QString DemanderTraductionProduit(const QString& ACle);
  // Adds the console's groups, in their order.
  void AjouterTraductionsConsole();

  QString FNomServeurHttp;
  Ptr<IInformationApplication> FInformationApplication;
};

class TKSGestionnaireTraductionAdminServeur : public TGestionnaireTraductionAdminServeur {
  KS_CLASSE_DECLAREE(TKSGestionnaireTraductionAdminServeur, TGestionnaireTraductionAdminServeur)
 public:
  using TGestionnaireTraductionAdminServeur::TGestionnaireTraductionAdminServeur;

 protected:
  void ConstruireTraductions(TypeAccesAdminServeur AGenreEspace, const QStringList& AListeFichiers) override;
  bool TraductionProduit(const QString& ACle, QString& ATexte) override;
};

}  // namespace ks
