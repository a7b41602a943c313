#pragma once

// What a PagingLayer tells its owner about page turns. Every operation has an
// empty default, so an owner overrides only what it needs.
class PagingDelegate {
public:
    virtual ~PagingDelegate() = default;

    // A turn to the next page has been accepted; the page number and the
    // layer's position are still the old ones.
    virtual void beforeIncreasePage() {}
    // The same for a turn to the previous page.
    virtual void beforeDecreasePage() {}
    // The page animation has settled on the new page.
    virtual void afterPaging() {}
};
