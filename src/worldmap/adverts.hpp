// The interstitial advert service: initialise with an advert unit, load one, show the loaded one.
// Only phones and tablets have one; elsewhere the service does nothing and never has an advert
// loaded.
#pragma once

#include <string>

namespace velto {

class AdvertService {
public:
    virtual ~AdvertService() = default;
    // Whether this system shows adverts at all (Android and iOS).
    virtual bool available() const;
    virtual void initialise(const std::string& /*unit*/) {}
    virtual void load_interstitial() {}
    virtual bool interstitial_loaded() const { return false; }
    virtual void show_interstitial() {}
};

// The service in use; set_advert_service(nullptr) goes back to the system's own.
AdvertService& advert_service();
void set_advert_service(AdvertService* s);

}  // namespace velto
