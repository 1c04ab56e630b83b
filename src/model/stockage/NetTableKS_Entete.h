// The stored letterheads ("ENTETE", in files from 10.0.0.0) and signatures
// ("SIGNATURE", from 11.0.0.0), in two layers: the descriptors every product
// of the maker shares (TNetEnteteCP, TNetSignatureCP: the stored record, a
// plain copy both ways) and the planning's (TNetEntete, TNetSignature: the
// SQL export), which the instanciators register.
//
//  - Stored letterhead (the row's fields in order): Ident (4),
//    OrigineCreation (1), Libelle (text), AfficherLeLogo (1), TailleR,
//    TailleB (4 each), AfficherLeTexte, Proportions, AffichageADroite,
//    AffichageCadre (1 each), the five Texte (texts), the five
//    AutorisationTexte (1 each), the two Police (texts), the five Height,
//    the five Style (2 each), the five Couleur (4 each), AlignementTexte (1),
//    Logo (count, then the bytes: a JPEG since files of 11.0.0.0).
//  - Stored signature: Ident, OrigineCreation (1), Libelle, Logo.
//  - SQL "KAL_ENTETE": IDENT (cardinal, not null), ORIGINECREATION
//    (integer), LIBELLE (255), AFFICHERLELOGO (boolean), TAILLER, TAILLEB
//    (cardinal), AFFICHERLETEXTE, PROPORTIONS, AFFICHAGEADROITE,
//    AFFICHAGECADRE (boolean), then per line i TEXTE_i (255), AUTORISETEXTE_i
//    (boolean), POLICE_1 (255, line 1 only: the second font is not
//    exported), HEIGHT_i, STYLE_i (integer), COULEUR_i (colour), then
//    ALIGNEMENTTEXTE (integer); primary key "PK_KAL_ENTETE". "KAL_SIGNATURE":
//    IDENT, ORIGINECREATION, LIBELLE; primary key "PK_KAL_SIGNATURE".
//  - The main letterhead (initial rows, every run): the letterhead of origin
//    OCE_Pre_Principal; when there is none and the base is not being read, a
//    new row of the table's defaults, that origin and the label "Principal",
//    created through the letterheads' service (a refusal leaves none; the
//    next run tries again). It becomes the table's main letterhead (0: none).
//  - TConvertisseurEnteteAvant11 ("ConversionEnteteAvant11_0_0", for a base
//    read from data below 11.0.0.0): once the base is read, every letterhead
//    with a logo, by increasing number, gets its logo (a bitmap then) as a
//    JPEG of quality 90, rewritten through the service. A logo that does not
//    decode keeps its bytes, and the conversion answers an error naming the
//    letterhead.
//
// Threads: the main thread.
#pragma once

#include "core/objects/ObjetInterfacable.h"
#include "database/donnees/NetDonnee.h"
#include "model/stockage/InstanciateursTablesKS.h"
#include "model/stockage/NetXiKS.h"
#include "model/tables/TableCP_Entete.h"

namespace ks {

class TBaseXiKS;

// The stored records are the rows' own layouts.
using TypeNetEnteteCP = TypeEntete;
using TypeNetSignatureCP = TypeSignature;

using TNetXiKSTypeEntete = TNetXiKSType<TypeEntete, TypeNetEnteteCP>;
using TNetXiKSTypeSignature = TNetXiKSType<TypeSignature, TypeNetSignatureCP>;

class TNetEnteteCP : public TNetXiKSTypeEntete {
  KS_CLASSE_DECLAREE(TNetEnteteCP, TNetXiKSTypeEntete)
 public:
  using TNetXiKSTypeEntete::TNetXiKSTypeEntete;
  void ConvertirLecture(const TypeNetEnteteCP& AEnregistrement, TypeEntete& ARecord, Ptr<IResultat>&) override {
    ARecord = AEnregistrement;
  }
  void ConvertirEcriture(const TypeEntete& ARecord, uint32_t, bool, TypeNetEnteteCP& AEnregistrement,
                         Ptr<IResultat>&) override {
    AEnregistrement = ARecord;
  }
};

class TNetEntete : public TNetEnteteCP {
  KS_CLASSE_DECLAREE(TNetEntete, TNetEnteteCP)
 public:
  using TNetEnteteCP::TNetEnteteCP;
  bool DeclarerStructureSQL(TStructureTable& AStructure) override;
  void RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) override;
};

class TNetSignatureCP : public TNetXiKSTypeSignature {
  KS_CLASSE_DECLAREE(TNetSignatureCP, TNetXiKSTypeSignature)
 public:
  using TNetXiKSTypeSignature::TNetXiKSTypeSignature;
  void ConvertirLecture(const TypeNetSignatureCP& AEnregistrement, TypeSignature& ARecord, Ptr<IResultat>&) override {
    ARecord = AEnregistrement;
  }
  void ConvertirEcriture(const TypeSignature& ARecord, uint32_t, bool, TypeNetSignatureCP& AEnregistrement,
                         Ptr<IResultat>&) override {
    AEnregistrement = ARecord;
  }
};

class TNetSignature : public TNetSignatureCP {
  KS_CLASSE_DECLAREE(TNetSignature, TNetSignatureCP)
 public:
  using TNetSignatureCP::TNetSignatureCP;
  bool DeclarerStructureSQL(TStructureTable& AStructure) override;
  void RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) override;
};

class TGestionnaireArticlesInitiauxEntete : public TGestionnaireArticlesInitiauxKS {
  KS_CLASSE_DECLAREE(TGestionnaireArticlesInitiauxEntete, TGestionnaireArticlesInitiauxKS)
 public:
  using TGestionnaireArticlesInitiauxKS::TGestionnaireArticlesInitiauxKS;
  // The main letterhead (see the header); ALecture: the base is being read.
  void CreerArticlesInitiaux(bool ALecture) override;
};

class TConvertisseurEnteteAvant11 : public TObjetInterfacable, public virtual IConvertisseurPostLecture {
  KS_CLASSE_DECLAREE(TConvertisseurEnteteAvant11, TObjetInterfacable)
  KS_INTERFACES(IConvertisseurPostLecture)
 public:
  explicit TConvertisseurEnteteAvant11(TBaseXiKS* ABase) : TObjetInterfacable(false), FBase(ABase) {}
  void TraiterPostLecture(Ptr<IResultat>& AErreur) override;

 private:
  TBaseXiKS* FBase;
};

}  // namespace ks
