// The configuration retriever: the model configuration files ("*.mxcfg")
// from which a new store of the program is filled, and the saving of the
// program's store as the model of this version.
//
// The models live in the folder "Modeles" of the common root at the
// application's level. Creation moves every "*.mxcfg" of the application's
// folder there (replacing a model of the same name); any failure is
// ignored. A model is named after a version of two numbers, "<major>-<minor>"
// (this version's is written "%d-%2d", so 12.0 gives "12- 0.mxcfg"): the
// model read is the one of the highest version strictly lower than the
// program's two first numbers (and above 0.0), compared as versions (11.10
// above 11.3); a name without two numbers is ignored, and a model that is not
// well-formed XML or whose document element is not ROOT gives none.
//
// As the source of a store (ISourceConfiguration), it gives the model read
// (once, at the first question) for the sections the store lacks, and
// writes each document the store saves as this version's model.
//
// Threads: the main thread. Crash: a model is written to a temporary file
// renamed over the former one; a crash leaves the former model or the new
// one, never a part.
#pragma once

#include <QString>
#include <memory>

#include "core/application/DossiersSpeciaux.h"
#include "core/objects/ObjetInterfacable.h"

namespace ks {

class TDocumentXml;

struct IRecuperateurConfiguration : virtual IInterface {
  KS_INTERFACE(IRecuperateurConfiguration, "{B87D3E15-2C4A-4E9F-8D61-5A0F7C3B9E24}")
  // Writes ADocument as this version's model (its folder made when missing).
  virtual void EnregistrerModele(const TDocumentXml& ADocument) = 0;
  // The model of the highest earlier version; nil when there is none.
  virtual std::unique_ptr<TDocumentXml> ChargerModele() = 0;

 protected:
  ~IRecuperateurConfiguration() = default;
};

class TRecuperateurConfiguration : public TObjetInterfacable,
                                   public virtual IRecuperateurConfiguration,
                                   public virtual ISourceConfiguration {
  KS_CLASSE_DECLAREE(TRecuperateurConfiguration, TObjetInterfacable)
  KS_INTERFACES(IRecuperateurConfiguration, ISourceConfiguration)
 public:
  TRecuperateurConfiguration(IInformationApplication* AInformation, IDossierSpecial* ADossiers);
  ~TRecuperateurConfiguration() override;

  void EnregistrerModele(const TDocumentXml& ADocument) override;
  std::unique_ptr<TDocumentXml> ChargerModele() override;

  TDocumentXml* DocumentSource() override;
  void DocumentEnregistre(TDocumentXml& ADocument) override;

  // The models' folder, ending with '/'; empty when no root is known.
  QString DossierModeles() const;
  // This version's model file: "%d-%2d.mxcfg" in the models' folder.
  QString FichierModeleVersion() const;

 private:
  Ptr<IInformationApplication> FInformation;
  Ptr<IDossierSpecial> FDossiers;
  bool FSourceLue = false;
  std::unique_ptr<TDocumentXml> FSource;
};

}  // namespace ks
