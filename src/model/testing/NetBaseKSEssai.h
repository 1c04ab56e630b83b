// A persisted planning base over a real base file, for tests, benchmarks and
// fuzz targets:
//  - TNetBaseKSComplete: the data server's base in which every table whose
//    descriptor is not written yet is stood in for by a test descriptor (the
//    civilities' layout over no in-memory table: an empty table) registered
//    under the table's name, so that the whole registration order is there;
//  - TInstanciateurBaseKSEssai: its base file (".kal") with the product's
//    formatter list and, when Patcheurs is set, the planning's corrections
//    after a read;
//  - FichierAncienFormatOrKS: a planning base file of the earlier format;
//  - TStandNetBaseKS: a test planning base (BaseKSTest.h) and such a base
//    over it, with the program's version registered (13.0.0.1, or the one
//    given: a program old enough to read files of an older format).
// Only tests, benchmarks and fuzz targets include this folder.
#pragma once

#include <set>
#include <tuple>

#include "core/application/DictionnaireExtensions.h"
#include "core/application/InterfaceInterlocuteur.h"
#include "core/application/InformationApplication.h"
#include "database/fichier/FichierNetBase.h"
#include "database/fichier/FichierReseau.h"
#include "database/testing/NetXiEssai.h"
#include "model/base/NetFormattersKS.h"
#include "model/stockage/ListePatcheursNetBaseKS.h"
#include "model/stockage/NetBaseKS.h"
#include "model/stockage/NetTableKS_Civilite.h"
#include "model/testing/BaseKSTest.h"

namespace ks::essai {

class TNetBaseKSComplete : public TNetBaseClientServeurKS {
  KS_CLASSE(TNetBaseKSComplete, TNetBaseClientServeurKS)
 public:
  using TNetBaseClientServeurKS::TNetBaseClientServeurKS;
  // False: the tables not written yet are skipped, as in the product.
  bool Substituer = true;

  TNetXi* InstancierLigneKS(const TLigneTableKS& ALigne) override {
    if (ALigne.Instancier || !Substituer) return TNetBaseClientServeurKS::InstancierLigneKS(ALigne);
    if (!ALigne.Disparition.Numeros.empty() && !(GetVersionDonnees() < ALigne.Disparition)) return nullptr;
    return CreerNetXi(&FabriqueNetXiKS<TNetCivilite>, TObject::Class(), ALigne.VersionMinimale,
                      QString::fromLatin1(ALigne.NomInscrit));
  }

 protected:
  Detenu<TNetBase> NouvelleBaseMemeClasse(int32_t ATousDroits, TGestionnaireInvocateursMultiples* AGestionnaire,
                                          TCustomInstanciateurBase* AInstanciateur, uint32_t AFlags,
                                          TBaseXi* ABaseXi) override {
    return NouveauDetenu<TNetBaseKSComplete>(ATousDroits, AGestionnaire, AInstanciateur, AFlags, ABaseXi);
  }
};

class TInstanciateurBaseKSEssai : public TCustomInstanciateurBase {
  KS_CLASSE(TInstanciateurBaseKSEssai, TCustomInstanciateurBase)
 public:
  void Instancier(int32_t, std::unique_ptr<TBaseXi>&, Detenu<TNetBase>&) override {}
  Ptr<IInterlocuteur> GetInterlocuteurPublication() override { return nullptr; }
  Ptr<IListeNetFormatterClass> CreerListeNetFormatterClass() override { return Nouveau<TListeNetFormatterClassKS>(); }
  Ptr<IFichierNetBase> CreerFichierNetBase(TNetBase* ANetBase, TGestionnaireInvocateursMultiples*) override {
    return Nouveau<TFichierNetBase>(ANetBase, nullptr, QStringLiteral(".kal"));
  }
  Ptr<ISessionDeTravail> CreerSessionDeTravail(TGestionnaireInvocateursMultiples* AGestionnaire, TNetBase* ANetBase,
                                               IControleBase*) override {
    return Nouveau<TSessionNetXi>(AGestionnaire, static_cast<IInfosNetBase*>(ANetBase));
  }
  // True: the planning's corrections run after a file is read, as on the
  // data server (off by default: most tests read files for their tables alone).
  bool Patcheurs = false;
  Ptr<IListePatcheursNetBase> CreerListePatcheurs() override {
    return Patcheurs ? Nouveau<TListePatcheursALaLectureKS>() : nullptr;
  }
};

inline TypeVersion VersionProgrammeKSEssai() { return TypeVersion{13, 0, 0, 1}; }

struct TStandNetBaseKS {
  // AParametresReels: the slots whose set is the product's (the others are stand-ins).
  explicit TStandNetBaseKS(bool ASubstituer = true, const TypeVersion& AVersionProgramme = VersionProgrammeKSEssai(),
                           std::set<TypeParametresKS> AParametresReels = {})
      : Base(QDate(2024, 3, 14), false, false, false, std::move(AParametresReels)),
        Information(Nouveau<TInformationApplicationProvisoire>(TypeGenreApplicationQuarn::GAQ_ServeurDonnees,
                                                                 AVersionProgramme)) {
    // The program's version is this stand's while it lives; the one it
    // replaces (another stand's, a fuzz target's) comes back after it.
    if (TSingletonDictionnaireExtensions::TryGetParTypeInfo(FPrecedente))
      TSingletonDictionnaireExtensions::SupprimerExtension(IInformationApplication::IID);
    TSingletonDictionnaireExtensions::AjouterExtension(IInformationApplication::IID, Information.get());
    NetBase = NouveauDetenu<TNetBaseKSComplete>(0, &Application, Instanciateur.get(), 0u, Base.Base.get());
    NetBase->Substituer = ASubstituer;
    NetBase->SetVersions(AVersionProgramme, false);
  }
  ~TStandNetBaseKS() {
    NetBase.reset();
    TSingletonDictionnaireExtensions::SupprimerExtension(IInformationApplication::IID);
    if (FPrecedente)
      TSingletonDictionnaireExtensions::AjouterExtension(IInformationApplication::IID, FPrecedente.get());
  }
  TStandNetBaseKS(const TStandNetBaseKS&) = delete;
  TStandNetBaseKS& operator=(const TStandNetBaseKS&) = delete;

  test::TBaseKSTest Base;
  Ptr<IInformationApplication> Information;
  TGestionnaireInvocateursMultiples Application;
  Ptr<TInstanciateurBaseKSEssai> Instanciateur = Nouveau<TInstanciateurBaseKSEssai>();
  Detenu<TNetBaseKSComplete> NetBase;

 private:
  Ptr<IInformationApplication> FPrecedente;
};

// Little-endian pieces of a base file; texts one byte per character
// (Windows-1252, as the earlier format stores them).
struct TOctetsAncienFormatKS {
  QByteArray o;
  TOctetsAncienFormatKS& Mot(uint16_t n) {
    o.append(char(n & 0xFF)).append(char(n >> 8));
    return *this;
  }
  TOctetsAncienFormatKS& Entier(uint32_t n) {
    for (int i = 0; i < 4; ++i) o.append(char((n >> (8 * i)) & 0xFF));
    return *this;
  }
  TOctetsAncienFormatKS& Texte(const QByteArray& ATexte) {
    Entier(uint32_t(ATexte.size()));
    o.append(ATexte);
    return *this;
  }
  // A short string of 5 places: its length, then 5 UTF-16 places, zero past the text.
  TOctetsAncienFormatKS& ChaineCourte5(const char* ATexte) {
    const QByteArray t(ATexte);
    Mot(uint16_t(t.size()));
    for (int i = 0; i < 5; ++i) Mot(i < t.size() ? uint16_t(uint8_t(t[i])) : 0);
    return *this;
  }
  // "DATA", the item's name, its class's name, the size of AContenu, AContenu.
  TOctetsAncienFormatKS& Donnee(const QByteArray& ANom, const QByteArray& AClasse, const QByteArray& AContenu) {
    Texte("DATA").Texte(ANom).Texte(AClasse).Entier(uint32_t(AContenu.size()));
    o.append(AContenu);
    return *this;
  }
};

// A planning base file of the earlier format (signature 3342, head 1.3),
// written byte by byte from the format's layout (NetDatabaseFormatter.h,
// NetXi.h, EnregistrementStocke.h), never by the code it tests, of data
// version AVersion: product 4, 5 items, flags 0x10, its identifier, an
// empty parameter section, then "PARAMBASE" (no content), the civilities in
// their layout before 10.0.2 (Ident, 5-place short string), the letters sent
// and the text messages under the names files before 8.0.0 give them, and
// "NOTIFICATIONS" (no content).
inline QByteArray FichierAncienFormatOrKS(const TypeVersion& AVersion) {
  TOctetsAncienFormatKS civilites;
  civilites.Entier(7).Entier(2);  // ident counter 7, 2 rows
  civilites.Entier(MarqueurArticleEcrit).Entier(3).ChaineCourte5("M.");
  civilites.Entier(MarqueurArticleEcrit).Entier(7).ChaineCourte5("Mme");
  // No sent letter: its document (an external file) is a required reference.
  TOctetsAncienFormatKS lettres;
  lettres.Entier(1).Entier(0);
  // Two sent SMS (their one layout), about and to nobody, without template.
  TOctetsAncienFormatKS sms;
  sms.Entier(4).Entier(2);
  for (const auto& [ident, vmsmid, texte] : {std::tuple{2u, "A2", "Absence"}, std::tuple{4u, "A4", "Retard \xE0 8h"}}) {
    sms.Entier(MarqueurArticleEcrit).Entier(ident).Texte(vmsmid);
    sms.o.append(QByteArray(8, '\0'));         // DateEnvoi
    sms.Entier(1).Texte("").Texte("").Entier(0);  // the target: a student, no name, no class, none
    sms.Entier(2).Texte("").Texte("0600").Entier(0);  // the recipient: a guardian, a phone number, none
    sms.Texte("").Entier(0).Texte(texte);        // no template, the text
    sms.Entier(0).Texte("");                     // status, error
    sms.o.append(QByteArray(8, '\0')).append(char(4)).append(char(0));  // cost, product, not extracted
  }

  TOctetsAncienFormatKS f;
  f.Mot(3342).o.append(char(1)).append(char(3));  // signature, head 1.3
  f.Entier(4);                                    // product
  f.Entier(4);                                    // version: 4 numbers
  for (int i = 0; i < 4; ++i) f.Entier(i < int(AVersion.Numeros.size()) ? AVersion.Numeros[std::size_t(i)] : 0);
  f.Entier(5).Entier(0x10);  // 5 DATA blocks, flags
  const QByteArray identifiant("{7A1C4E20-5B3D-4F6A-9E81-2C0D3B4A5F69}");
  f.o.append(char(identifiant.size())).append(identifiant).append(char(0));
  f.Texte("PARAM").Entier(0);
  f.Donnee("PARAMBASE", "TNetDonneeParametresBaseKS", {});
  f.Donnee("CIVILITE", "TNetCivilite", civilites.o);
  f.Donnee("COURRIERENVOYE", "TNetCourrierEnvoye", lettres.o);
  f.Donnee("SMS", "TNetSMS", sms.o);
  f.Donnee("NOTIFICATIONS", "TNetDonneeNotification", {});
  return f.o;
}

}  // namespace ks::essai
